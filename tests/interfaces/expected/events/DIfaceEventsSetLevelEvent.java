package iface.events;

import com.tovu.plenar.interop.*;

/**
 * Event Class 'DIfaceEventsSetLevelEvent'. Generated 11/14/2023 10:13:20 PM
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
public class DIfaceEventsSetLevelEvent extends java.util.EventObject {
  public DIfaceEventsSetLevelEvent(Object source) { super(source); }
  public void init(int rhs) {
    this.rhs = rhs;
  }

  int rhs;
  public final int getRhs() { return rhs; }
}