package iface.slots;

import com.tovu.plenar.interop.*;
/**
 * Internal use class
 * Proxy for COM Interface 'IIfaceSlots'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
 * Description: '<B>Methods around restricted slots</B>'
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
public class IIfaceSlotsProxy extends com.tovu.plenar.interop.Dispatch implements iface.slots.IIfaceSlots, java.io.Serializable {

  public static final Class targetClass = IIfaceSlots.class;

 public boolean noncastable = false; 

  public IIfaceSlotsProxy(String CLSID, String host, AuthInfo authInfo) throws java.net.UnknownHostException, java.io.IOException{
    super(CLSID, IIfaceSlots.IID, host, authInfo);
  }

  /** For internal use only */
  public IIfaceSlotsProxy() {}

  public IIfaceSlotsProxy(Object obj) throws java.io.IOException {
    super(obj, IIfaceSlots.IID);
  }

  protected IIfaceSlotsProxy(Object obj, String iid) throws java.io.IOException {
    super(obj, iid);
  }

  protected IIfaceSlotsProxy(String CLSID, String iid, String host, AuthInfo authInfo) throws java.io.IOException {
    super(CLSID, iid, host, authInfo);
  }

  public void addListener(String iidStr, Object theListener, Object theSource) throws java.io.IOException {
    super.addListener(iidStr, theListener, theSource);
  }

  public void removeListener(String iidStr, Object theListener) throws java.io.IOException {
    super.removeListener(iidStr, theListener);
  }

  /**
   * first
   *
   * @param     a The a (in)
   * @param     b The b (in/out: use single element array)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void first  (
              int a,
              int[] b) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { new Integer(a), b, tovu_retVal };
    vtblInvoke("first", 3, tovu_parameters);
    return;
  }

  /**
   * last
   *
   * @param     text The text (out: use single element array)
   * @return    The result
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public short last  (
              String[] text) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    short tovu_retVal[] = { 0 };
    Object tovu_parameters[] = { text, tovu_retVal };
    vtblInvoke("last", 6, tovu_parameters);
    return tovu_retVal[0];
  }

  /**
   * @deprecated Internal use only 
   */
  static final int xxDummy = 0;

  static {
    com.tovu.plenar.interop.InterfaceDesc.add(true, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5f03", iface.slots.IIfaceSlotsProxy.class, null, 3, new com.tovu.plenar.interop.MemberDesc[] {
        new com.tovu.plenar.interop.MemberDesc("first",
            new Class[] { Integer.TYPE, int[].class, },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("a", 3, 2, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("b", 16387, 6, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
              null,
              null,
        new com.tovu.plenar.interop.MemberDesc("last",
            new Class[] { String[].class, },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("text", 16392, 4, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("result", 2, 20, 8, null, null, false) }),
});  }
}
