package iface.events;

import com.tovu.plenar.interop.*;

/**
 * Event Class 'DIfaceEventsChangedEvent'. Generated 11/14/2023 10:13:20 PM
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
public class DIfaceEventsChangedEvent extends java.util.EventObject {
  public DIfaceEventsChangedEvent(Object source) { super(source); }
  public void init(String text, boolean[] cancel) {
    this.text = text;
    this.cancel = cancel;
  }

  String text;
  public final String getText() { return text; }
  boolean[] cancel;
  public final boolean getCancel() { return cancel[0]; }
  public final void setCancel(boolean cancel) { this.cancel[0] = cancel; }
}