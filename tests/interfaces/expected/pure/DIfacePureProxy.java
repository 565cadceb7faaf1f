package iface.pure;

import com.tovu.plenar.interop.*;
/**
 * Internal use class
 * Proxy for COM Interface 'DIfacePure'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
 * Description: '<B>A pure dispinterface</B>'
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
public class DIfacePureProxy extends com.tovu.plenar.interop.Dispatch implements iface.pure.DIfacePure, java.io.Serializable {

  public static final Class targetClass = DIfacePure.class;

 public boolean noncastable = false; 

  public DIfacePureProxy(String CLSID, String host, AuthInfo authInfo) throws java.net.UnknownHostException, java.io.IOException{
    super(CLSID, DIfacePure.IID, host, authInfo);
  }

  /** For internal use only */
  public DIfacePureProxy() {}

  public DIfacePureProxy(Object obj) throws java.io.IOException {
    super(obj, DIfacePure.IID);
  }

  protected DIfacePureProxy(Object obj, String iid) throws java.io.IOException {
    super(obj, iid);
  }

  protected DIfacePureProxy(String CLSID, String iid, String host, AuthInfo authInfo) throws java.io.IOException {
    super(CLSID, iid, host, authInfo);
  }

  public void addListener(String iidStr, Object theListener, Object theSource) throws java.io.IOException {
    super.addListener(iidStr, theListener, theSource);
  }

  public void removeListener(String iidStr, Object theListener) throws java.io.IOException {
    super.removeListener(iidStr, theListener);
  }

  /**
   * getCount
   *
   * @return    The return value
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public int getCount  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {};
    return invoke("getCount", 1, 2, tovu_parameters).getI4();
  }

  /**
   * setCount
   *
   * @param     rhs The rhs)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void setCount  (
              int rhs) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("rhs", 3, rhs),};
    invoke("setCount", 1, 4, tovu_parameters);
    return;
  }

  /**
   * getCaption
   *
   * @return    The return value
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public String getCaption  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {};
    return invoke("getCaption", 2, 2, tovu_parameters).getBSTR();
  }

  /**
   * setCaption
   *
   * @param     rhs The rhs)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void setCaption  (
              String rhs) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("rhs", 8, rhs),};
    invoke("setCaption", 2, 4, tovu_parameters);
    return;
  }

  /**
   * Runs with names the proxy uses itself
   *
   * @param     parameters The parameters (in)
   * @param     res The res (in)
   * @param     wrapper A Variant (in)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void run  (
              String parameters,
              int res,
              Object wrapper) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("parameters", 8, parameters),
                                         new Variant("res", 3, res),
                                         wrapper == null ? new Variant("wrapper", 0, 0x80020004L) : new Variant("wrapper", 12, wrapper),};
    invoke("run", 3, 1, tovu_parameters);
    return;
  }

  /**
   * find
   *
   * @param     lcid The lcid (in)
   * @param     name The name (in)
   * @return    A reference to another Automation Object (IDispatch)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public Object find  (
              int lcid,
              String name) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("lcid", 3, lcid),
                                         new Variant("name", 8, name),};
    Object tovu_res = invoke("find", 4, 1, tovu_parameters).getDISPATCH();
    Object tovu_wrapper = ObjectWrapper.createObjectFromProgID(tovu_res);
    if(tovu_wrapper != null && tovu_wrapper != tovu_res)
        return tovu_wrapper;
    return tovu_res;
  }

  /**
   * format
   *
   * @param     value The value (in)
   * @return    The returnValue
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public String format  (
              double value) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {
                                         new Variant("value", 5, value),};
    return invoke("format", 5, 1, tovu_parameters).getBSTR();
  }

  /**
   * child
   *
   * @param     index A Variant (in)
   * @return    A reference to a iface.pure.DIfacePure
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public iface.pure.DIfacePure child  (
              Object index) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {index == null ? new Variant("index", 0, 0x80020004L) : new Variant("index", 12, index),};
    Object tovu_res = invoke("child", 6, 1, tovu_parameters).getDISPATCH();
    Object tovu_wrapper = ObjectWrapper.createObjectFromProgID(tovu_res);
    if(tovu_wrapper == null)
        return null;
    return (tovu_wrapper instanceof iface.pure.DIfacePure)
        ? (iface.pure.DIfacePure)tovu_wrapper
        : new iface.pure.DIfacePureProxy(tovu_wrapper);
  }

  /**
   * lookup
   *
   * @param     key A Variant (in, optional, pass null if not required)
   * @return    A Variant
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public Object lookup  (
              Object key) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {key == null ? new Variant("key", 10, 0x80020004L) : new Variant("key", 12, key),};
    Object tovu_res = invoke("lookup", 7, 1, tovu_parameters).getVARIANT();
    Object tovu_wrapper = ObjectWrapper.createObjectFromProgID(tovu_res);
    if(tovu_wrapper != null && tovu_wrapper != tovu_res)
        return tovu_wrapper;
    return tovu_res;
  }

  /**
   * _NewEnum
   *
   * @return    An enumeration.
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public java.util.Enumeration _NewEnum  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {};
    return new com.tovu.plenar.interop.VariantEnumeration(invoke("_NewEnum", -4, 1, tovu_parameters).getVARIANT());
  }

  /**
   * names
   *
   * @return    The returnValue
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public String[] names  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {};
    return invoke("names", 8, 1, tovu_parameters).getBSTRArray();
  }

  /**
   * @deprecated Internal use only 
   */
  static final int xxDummy = 0;

  static {
    com.tovu.plenar.interop.InterfaceDesc.add(false, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5d02", iface.pure.DIfacePureProxy.class, null, 0, null );
  }
}
