package iface.events;

/**
 * COM Interface 'IIfaceTargetEvents'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
 * Description: '<B>Events fired through the vtable</B>'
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
public interface IIfaceTargetEvents extends java.util.EventListener, java.io.Serializable {
  /**
   * ready
   *
   * @param     theEvent The event
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void ready  (iface.events.IIfaceTargetEventsReadyEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;


  // Constants to help Pondrel for COM dynamically map DCOM invocations to
  // interface members.  Don't worry, you will never need to explicitly use these constants.
  int IID6a1f0c20_3b41_4c5e_9d10_1e2f3a4b5e05 = 1;
  /**
   * @deprecated Internal use only 
   */
  int xxDummy = IIfaceTargetEventsProxy.xxDummy;
  /**
   * @deprecated Internal use only 
   */
  String IID = "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5e05";
  String DISPID_1_NAME = "ready";
}
