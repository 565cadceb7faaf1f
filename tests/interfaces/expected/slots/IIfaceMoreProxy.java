package iface.slots;

import com.tovu.plenar.interop.*;
/**
 * Internal use class
 * Proxy for COM Interface 'IIfaceMore'. Generated 11/14/2023 10:13:20 PM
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
public class IIfaceMoreProxy extends iface.slots.IIfaceSlotsProxy implements iface.slots.IIfaceMore, java.io.Serializable {

  public static final Class targetClass = IIfaceMore.class;

 public boolean noncastable = false; 

  public IIfaceMoreProxy(String CLSID, String host, AuthInfo authInfo) throws java.net.UnknownHostException, java.io.IOException{
    super(CLSID, IIfaceMore.IID, host, authInfo);
  }

  /** For internal use only */
  public IIfaceMoreProxy() {}

  public IIfaceMoreProxy(Object obj) throws java.io.IOException {
    super(obj, IIfaceMore.IID);
  }

  protected IIfaceMoreProxy(Object obj, String iid) throws java.io.IOException {
    super(obj, iid);
  }

  protected IIfaceMoreProxy(String CLSID, String iid, String host, AuthInfo authInfo) throws java.io.IOException {
    super(CLSID, iid, host, authInfo);
  }

  public void addListener(String iidStr, Object theListener, Object theSource) throws java.io.IOException {
    super.addListener(iidStr, theListener, theSource);
  }

  public void removeListener(String iidStr, Object theListener) throws java.io.IOException {
    super.removeListener(iidStr, theListener);
  }

  /**
   * more
   *
   * @param     name The name (in)
   * @param     value A Variant (in)
   * @param     spare A Variant (in, optional, pass null if not required)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void more  (
              String[] name,
              Object value,
              Object spare) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { name, value == null ? new Variant("value") : value, spare == null ? new Variant("spare", com.tovu.plenar.interop.Variant.VT_ERROR ) : spare, tovu_retVal };
    vtblInvoke("more", 7, tovu_parameters);
    return;
  }

  /**
   * label
   *
   * @param     text The text (in, optional, pass *\/ closes a comment if not required)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void label  (
              String text) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { text, tovu_retVal };
    vtblInvoke("label", 8, tovu_parameters);
    return;
  }

  /**
   * @deprecated Internal use only 
   */
  static final int xxDummy = 0;

  static {
    com.tovu.plenar.interop.InterfaceDesc.add(true, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5f04", iface.slots.IIfaceMoreProxy.class, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5f03", 7, new com.tovu.plenar.interop.MemberDesc[] {
        new com.tovu.plenar.interop.MemberDesc("more",
            new Class[] { String[].class, Object.class, Object.class, },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("name", 16392, 2, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("value", 12, 2, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("spare", 12, 10, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("label",
            new Class[] { String.class, },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("text", 8, 10, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
});  }
}
