package iface.events;

import com.tovu.plenar.interop.*;

/**
 * Event Class 'DIfaceEventsSwappedEvent'. Generated 11/14/2023 10:13:20 PM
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
public class DIfaceEventsSwappedEvent extends java.util.EventObject {
  public DIfaceEventsSwappedEvent(Object source) { super(source); }
  public void init(iface.events.IIfaceTarget target) {
    this.target = target;
  }

  iface.events.IIfaceTarget target;
  public final iface.events.IIfaceTarget getTarget() { return target; }
  public final void setTarget(iface.events.IIfaceTarget target) { this.target = target; }
}