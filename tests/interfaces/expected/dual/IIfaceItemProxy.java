package iface.dual;

import com.tovu.plenar.interop.*;
/**
 * Internal use class
 * Proxy for COM Interface 'IIfaceItem'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
 * Description: '<B>An item of the dual interface</B>'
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
public class IIfaceItemProxy extends com.tovu.plenar.interop.Dispatch implements iface.dual.IIfaceItem, java.io.Serializable {

  public static final Class targetClass = IIfaceItem.class;

 public boolean noncastable = false; 

  public IIfaceItemProxy(String CLSID, String host, AuthInfo authInfo) throws java.net.UnknownHostException, java.io.IOException{
    super(CLSID, IIfaceItem.IID, host, authInfo);
  }

  /** For internal use only */
  public IIfaceItemProxy() {}

  public IIfaceItemProxy(Object obj) throws java.io.IOException {
    super(obj, IIfaceItem.IID);
  }

  protected IIfaceItemProxy(Object obj, String iid) throws java.io.IOException {
    super(obj, iid);
  }

  protected IIfaceItemProxy(String CLSID, String iid, String host, AuthInfo authInfo) throws java.io.IOException {
    super(CLSID, iid, host, authInfo);
  }

  public void addListener(String iidStr, Object theListener, Object theSource) throws java.io.IOException {
    super.addListener(iidStr, theListener, theSource);
  }

  public void removeListener(String iidStr, Object theListener) throws java.io.IOException {
    super.removeListener(iidStr, theListener);
  }

  /**
   * getName
   *
   * @return    The value
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public String getName  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    String tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("getName", 7, tovu_parameters);
    return (String)tovu_retVal[0];
  }

  /**
   * setName
   *
   * @param     value The value (in)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void setName  (
              String value) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { value, tovu_retVal };
    vtblInvoke("setName", 8, tovu_parameters);
    return;
  }

  /**
   * @deprecated Internal use only 
   */
  static final int xxDummy = 0;

  static {
    com.tovu.plenar.interop.InterfaceDesc.add(false, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5c04", iface.dual.IIfaceItemProxy.class, null, 7, new com.tovu.plenar.interop.MemberDesc[] {
        new com.tovu.plenar.interop.MemberDesc("getName",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("value", 8, 20, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("setName",
            new Class[] { String.class, },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("value", 8, 2, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
});  }
}
