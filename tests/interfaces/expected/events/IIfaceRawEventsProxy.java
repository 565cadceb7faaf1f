package iface.events;

import com.tovu.plenar.interop.*;
/**
 * Internal use class
 * Proxy for COM Interface 'IIfaceRawEvents'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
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
public class IIfaceRawEventsProxy extends com.tovu.plenar.interop.Dispatch implements iface.events.IIfaceRawEvents, java.io.Serializable {

  public static final Class targetClass = IIfaceRawEvents.class;

 public boolean noncastable = false; 

  public IIfaceRawEventsProxy(String CLSID, String host, AuthInfo authInfo) throws java.net.UnknownHostException, java.io.IOException{
    super(CLSID, IIfaceRawEvents.IID, host, authInfo);
  }

  /** For internal use only */
  public IIfaceRawEventsProxy() {}

  public IIfaceRawEventsProxy(Object obj) throws java.io.IOException {
    super(obj, IIfaceRawEvents.IID);
  }

  protected IIfaceRawEventsProxy(Object obj, String iid) throws java.io.IOException {
    super(obj, iid);
  }

  protected IIfaceRawEventsProxy(String CLSID, String iid, String host, AuthInfo authInfo) throws java.io.IOException {
    super(CLSID, iid, host, authInfo);
  }

  public void addListener(String iidStr, Object theListener, Object theSource) throws java.io.IOException {
    super.addListener(iidStr, theListener, theSource);
  }

  public void removeListener(String iidStr, Object theListener) throws java.io.IOException {
    super.removeListener(iidStr, theListener);
  }

  /**
   * raw
   *
   * @param     theEvent The event
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void raw  (iface.events.IIfaceRawEventsRawEvent theEvent) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { new Integer(theEvent.value), tovu_retVal };
    vtblInvoke("raw", 3, tovu_parameters);
    return;
  }

  /**
   * @deprecated Internal use only 
   */
  static final int xxDummy = 0;

  static {
    com.tovu.plenar.interop.InterfaceDesc.add(false, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5e06", iface.events.IIfaceRawEventsProxy.class, null, 3, new com.tovu.plenar.interop.MemberDesc[] {
        new com.tovu.plenar.interop.MemberDesc("raw",
            new Class[] { iface.events.IIfaceRawEventsRawEvent.class},
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("value", 3, 2, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
});  }
}
