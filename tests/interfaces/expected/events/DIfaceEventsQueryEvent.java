package iface.events;

import com.tovu.plenar.interop.*;

/**
 * Event Class 'DIfaceEventsQueryEvent'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@<P>'
 *
 * Generator Options:
 * PromptForTypeLibraries = False
 * ClashPrefix = tovu_
 * LowerCaseMemberNames = True
 * IDispatchOnly = False
 * RetryOnReject = False
 * AwtForOcxs = True
 * ArraysAsObjects = False
 * DontRenameSameMethods = False
 * ImplementConflictingInterfaces = True
 * ReuseMethods = True
 * RenameConflictingInterfaceMethods = True
 * GenBeanInfo = True
 * GenerateJavadoc = 
 */
public class DIfaceEventsQueryEvent extends java.util.EventObject {
  public DIfaceEventsQueryEvent(Object source) { super(source); }
  public void init(Object source) {
    this.source = source;
  }

  Object source;
  public final Object tovu_getSource() { return com.tovu.plenar.interop.ObjectWrapper.createObjectFromProgID(source); }
  boolean returnValue;
  public final boolean getReturnValue() { return returnValue; }
}