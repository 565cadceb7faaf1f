package iface.events;

import com.tovu.plenar.interop.*;
/**
 * Internal use class
 * Proxy for COM Interface 'IIfaceTargetEvents'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
 * Description: '<B>Events fired through the vtable</B>'
 *
 * Generator Options:
 * PromptForTypeLibraries = False
 * ClashPrefix = tovu_
 * LowerCaseMemberNames = True
 * IDispatchOnly = False
 * RetryOnReject = True
 * AwtForOcxs = True
 * ArraysAsObjects = False
 * DontRenameSameMethods = False
 * ImplementConflictingInterfaces = True
 * ReuseMethods = True
 * RenameConflictingInterfaceMethods = True
 * GenBeanInfo = True
 * GenerateJavadoc = 
 */
public class IIfaceTargetEventsProxy extends com.tovu.plenar.interop.Dispatch implements iface.events.IIfaceTargetEvents, java.io.Serializable {

  public static final Class targetClass = IIfaceTargetEvents.class;

 public boolean noncastable = false; 

  public IIfaceTargetEventsProxy(String CLSID, String host, AuthInfo authInfo) throws java.net.UnknownHostException, java.io.IOException{
    super(CLSID, IIfaceTargetEvents.IID, host, authInfo);
  }

  /** For internal use only */
  public IIfaceTargetEventsProxy() {}

  public IIfaceTargetEventsProxy(Object obj) throws java.io.IOException {
    super(obj, IIfaceTargetEvents.IID);
  }

  protected IIfaceTargetEventsProxy(Object obj, String iid) throws java.io.IOException {
    super(obj, iid);
  }

  protected IIfaceTargetEventsProxy(String CLSID, String iid, String host, AuthInfo authInfo) throws java.io.IOException {
    super(CLSID, iid, host, authInfo);
  }

  public void addListener(String iidStr, Object theListener, Object theSource) throws java.io.IOException {
    super.addListener(iidStr, theListener, theSource);
  }

  public void removeListener(String iidStr, Object theListener) throws java.io.IOException {
    super.removeListener(iidStr, theListener);
  }

  /**
   * ready
   *
   * @param     theEvent The event
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void ready  (iface.events.IIfaceTargetEventsReadyEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    while(true) {
      try {
        Object tovu_retVal[] = { null };
        Object tovu_parameters[] = { new Integer(theEvent.code), theEvent.note, tovu_retVal };
        vtblInvoke("ready", 7, tovu_parameters);
        return;
      } catch(com.tovu.plenar.interop.AutomationException tovu_automationException) {
        if(tovu_automationException.getCode() != 0x80010001L) {
          throw tovu_automationException;
        }
      }
      try {
        Thread.sleep(2000);
      } catch(InterruptedException tovu_interrupedException) {}
    }
  }

  /**
   * @deprecated Internal use only 
   */
  static final int xxDummy = 0;
  public static java.util.Hashtable<String, Integer> dispidsTable = null;

  static {
    com.tovu.plenar.interop.InterfaceDesc.add(false, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5e05", iface.events.IIfaceTargetEventsProxy.class, null, 7, new com.tovu.plenar.interop.MemberDesc[] {
        new com.tovu.plenar.interop.MemberDesc("ready",
            new Class[] { iface.events.IIfaceTargetEventsReadyEvent.class},
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("code", 3, 2, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("note", 16392, 6, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
});
	dispidsTable = new java.util.Hashtable<String, Integer>();
	dispidsTable.put("ready",1);
  }
}
