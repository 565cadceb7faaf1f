package iface.events;

import com.tovu.plenar.interop.*;

/**
 * Event Class 'IIfaceTargetEventsReadyEvent'. Generated 11/14/2023 10:13:20 PM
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
public class IIfaceTargetEventsReadyEvent extends java.util.EventObject {
  public IIfaceTargetEventsReadyEvent(Object source) { super(source); }
  public void init(int code, String[] note) {
    this.code = code;
    this.note = note;
  }

  int code;
  public final int getCode() { return code; }
  String[] note;
  public final String getNote() { return note[0]; }
  public final void setNote(String note) { this.note[0] = note; }
}