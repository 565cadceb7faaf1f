package iface.events;

import com.tovu.plenar.interop.*;
/**
 * Internal use class
 * Proxy for COM Interface 'IIfaceTarget'. Generated 11/14/2023 10:13:20 PM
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
public class IIfaceTargetProxy extends com.tovu.plenar.interop.Dispatch implements iface.events.IIfaceTarget, java.io.Serializable {

  public static final Class targetClass = IIfaceTarget.class;

 public boolean noncastable = false; 

  public IIfaceTargetProxy(String CLSID, String host, AuthInfo authInfo) throws java.net.UnknownHostException, java.io.IOException{
    super(CLSID, IIfaceTarget.IID, host, authInfo);
  }

  /** For internal use only */
  public IIfaceTargetProxy() {}

  public IIfaceTargetProxy(Object obj) throws java.io.IOException {
    super(obj, IIfaceTarget.IID);
  }

  protected IIfaceTargetProxy(Object obj, String iid) throws java.io.IOException {
    super(obj, iid);
  }

  protected IIfaceTargetProxy(String CLSID, String iid, String host, AuthInfo authInfo) throws java.io.IOException {
    super(CLSID, iid, host, authInfo);
  }

  public void addListener(String iidStr, Object theListener, Object theSource) throws java.io.IOException {
    super.addListener(iidStr, theListener, theSource);
  }

  public void removeListener(String iidStr, Object theListener) throws java.io.IOException {
    super.removeListener(iidStr, theListener);
  }

  /**
   * fire
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void fire  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("fire", 7, tovu_parameters);
    return;
  }

  /**
   * @deprecated Internal use only 
   */
  static final int xxDummy = 0;

  static {
    com.tovu.plenar.interop.InterfaceDesc.add(false, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5e02", iface.events.IIfaceTargetProxy.class, null, 7, new com.tovu.plenar.interop.MemberDesc[] {
        new com.tovu.plenar.interop.MemberDesc("fire",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
});  }
}
