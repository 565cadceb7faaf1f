package iface.dual;

import com.tovu.plenar.interop.*;
/**
 * Internal use class
 * Proxy for COM Interface 'IIfaceDual'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
 * Description: '<B>A dual interface</B>'
 *
 * Generator Options:
 * PromptForTypeLibraries = False
 * ClashPrefix = tovu_
 * LowerCaseMemberNames = True
 * IDispatchOnly = True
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
public class IIfaceDualProxy extends com.tovu.plenar.interop.Dispatch implements iface.dual.IIfaceDual, java.io.Serializable {

  public static final Class targetClass = IIfaceDual.class;

 public boolean noncastable = false; 

  public IIfaceDualProxy(String CLSID, String host, AuthInfo authInfo) throws java.net.UnknownHostException, java.io.IOException{
    super(CLSID, IIfaceDual.IID, host, authInfo);
  }

  /** For internal use only */
  public IIfaceDualProxy() {}

  public IIfaceDualProxy(Object obj) throws java.io.IOException {
    super(obj, IIfaceDual.IID);
  }

  protected IIfaceDualProxy(Object obj, String iid) throws java.io.IOException {
    super(obj, iid);
  }

  protected IIfaceDualProxy(String CLSID, String iid, String host, AuthInfo authInfo) throws java.io.IOException {
    super(CLSID, iid, host, authInfo);
  }

  public void addListener(String iidStr, Object theListener, Object theSource) throws java.io.IOException {
    super.addListener(iidStr, theListener, theSource);
  }

  public void removeListener(String iidStr, Object theListener) throws java.io.IOException {
    super.removeListener(iidStr, theListener);
  }

  /**
   * Adds two numbers
   *
   * @param     a The a (in)
   * @param     b The b (in)
   * @return    The returnValue
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public int add  (
              int a,
              String b) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("a", 3, a),
                                         new Variant("b", 8, b),};
    return invoke("add", 1, 1, tovu_parameters).getI4();
  }

  /**
   * fill
   *
   * @param     data A Variant (in/out: use single element array)
   * @param     count The count (out: use single element array)
   * @param     extra A Variant (in, optional, pass null if not required)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void fill  (
              Object[] data,
              int[] count,
              Object extra) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("data", 16396, data),
                                         new Variant("count", 16387, count),
                                         extra == null ? new Variant("extra", 10, 0x80020004L) : new Variant("extra", 12, extra),};
    invoke("fill", 2, 1, tovu_parameters);
    return;
  }

  /**
   * scale
   *
   * @param     factor The factor (in, optional, pass 2 if not required)
   * @return    The returnValue
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public double scale  (
              int factor) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("factor", 3, factor),};
    return invoke("scale", 3, 1, tovu_parameters).getR8();
  }

  /**
   * getItem
   *
   * @param     index The index (in)
   * @return    A reference to a iface.dual.IIfaceItem
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public iface.dual.IIfaceItem getItem  (
              int index) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("index", 3, index),};
    Object tovu_res = invoke("getItem", 4, 2, tovu_parameters).getDISPATCH();
    Object tovu_wrapper = ObjectWrapper.createObjectFromProgID(tovu_res);
    if(tovu_wrapper == null)
        return null;
    return (tovu_wrapper instanceof iface.dual.IIfaceItem)
        ? (iface.dual.IIfaceItem)tovu_wrapper
        : new iface.dual.IIfaceItemProxy(tovu_wrapper);
  }

  /**
   * isVisible
   *
   * @return    The returnValue
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public boolean isVisible  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {};
    return invoke("isVisible", 5, 2, tovu_parameters).getBOOL();
  }

  /**
   * setVisible
   *
   * @param     rhs1 The rhs1 (in)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void setVisible  (
              boolean rhs1) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("rhs1", 11, rhs1),};
    invoke("setVisible", 5, 4, tovu_parameters);
    return;
  }

  /**
   * colors
   *
   * @return    A iface.dual.IfaceColor constant array
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public int[] colors  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {};
    return invoke("colors", 6, 1, tovu_parameters).getI4Array();
  }

  /**
   * items
   *
   * @return    A reference to a iface.dual.IIfaceItem array
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public iface.dual.IIfaceItem[] items  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {};
    Object tovu_res = invoke("items", 7, 1, tovu_parameters).getDISPATCH();
    Object tovu_wrapper = ObjectWrapper.createObjectFromProgID(tovu_res);
    if(tovu_wrapper != null && tovu_wrapper != tovu_res)
        return (iface.dual.IIfaceItem[])tovu_wrapper;
    return (iface.dual.IIfaceItem[])tovu_res;
  }

  /**
   * origin
   *
   * @return    A Structure: iface.dual.IfacePoint
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public iface.dual.IfacePoint origin  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {};
    return (iface.dual.IfacePoint)invoke("origin", 8, 1, tovu_parameters).getRECORD();
  }

  /**
   * widget
   *
   * @param     widget A reference to a iface.dual.IfaceWidget (in)
   * @return    A reference to a iface.dual.IfaceWidget
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public iface.dual.IfaceWidget widget  (
              iface.dual.IfaceWidget widget) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("widget", 9, widget),};
    Object tovu_res = invoke("widget", 9, 1, tovu_parameters).getDISPATCH();
    return tovu_res == null ? null : new iface.dual.IfaceWidget(tovu_res);
  }

  /**
   * values
   *
   * @param     values The values (in)
   * @param     hint A Variant (in)
   * @return    A Variant
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public Object values  (
              int[] values,
              Object hint) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {new Variant("values", 8195, values),
                                         new Variant("hint", 16396, hint),};
    Object tovu_res = invoke("values", 10, 1, tovu_parameters).getVARIANT();
    Object tovu_wrapper = ObjectWrapper.createObjectFromProgID(tovu_res);
    if(tovu_wrapper != null && tovu_wrapper != tovu_res)
        return tovu_wrapper;
    return tovu_res;
  }

  /**
   * get_NewEnum
   *
   * @return    An enumeration.
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public java.util.Enumeration get_NewEnum  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {};
    return new com.tovu.plenar.interop.VariantEnumeration(invoke("get_NewEnum", -4, 2, tovu_parameters).getVARIANT());
  }

  /**
   * reset
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void reset  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    com.tovu.plenar.interop.Variant[] tovu_parameters = {};
    invoke("reset", 11, 1, tovu_parameters);
    return;
  }

  /**
   * @deprecated Internal use only 
   */
  static final int xxDummy = 0;

  static {
    com.tovu.plenar.interop.InterfaceDesc.add(false, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5c05", iface.dual.IIfaceDualProxy.class, null, 0, null );
  }
}
