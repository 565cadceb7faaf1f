package iface.dual;

/**
 * COM Interface 'IIfaceDual'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
 * Description: '<B>A dual interface</B>'
 *
 * Generator Options:
 * PromptForTypeLibraries = False
 * ClashPrefix = tovu_
 * LowerCaseMemberNames = True
 * IDispatchOnly = False
 * RetryOnReject = True
 * AwtForOcxs = True
 * ArraysAsObjects = True
 * DontRenameSameMethods = False
 * ImplementConflictingInterfaces = True
 * ReuseMethods = True
 * RenameConflictingInterfaceMethods = True
 * GenBeanInfo = True
 * GenerateJavadoc = 
 */
public interface IIfaceDual {
  /**
   * Adds two numbers
   *
   * @param     a The a (in)
   * @param     b The b (in)
   * @return    The result
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public int add  (
              int a,
              String b) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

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
              Object extra) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * scale
   *
   * @param     factor The factor (in, optional, pass 2 if not required)
   * @return    The result
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public double scale  (
              int factor) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * getItem
   *
   * @param     index The index (in)
   * @return    A reference to a iface.dual.IIfaceItem
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public iface.dual.IIfaceItem getItem  (
              int index) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * isVisible
   *
   * @return    The visible
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public boolean isVisible  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * setVisible
   *
   * @param     visible The visible (in)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void setVisible  (
              boolean visible) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * colors
   *
   * @return    A iface.dual.IfaceColor constant array
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public int[] colors  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * items
   *
   * @return    A reference to a iface.dual.IIfaceItem array
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public iface.dual.IIfaceItem[] items  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * origin
   *
   * @return    A Structure: iface.dual.IfacePoint
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public iface.dual.IfacePoint origin  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * widget
   *
   * @param     widget A reference to a iface.dual.IfaceWidget (in)
   * @return    A reference to a iface.dual.IfaceWidget
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public iface.dual.IfaceWidget widget  (
              iface.dual.IfaceWidget widget) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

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
              Object values,
              Object hint) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * get_NewEnum
   *
   * @return    An enumeration.
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public java.util.Enumeration get_NewEnum  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * reset
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void reset  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;


  // Constants to help Pondrel for COM dynamically map DCOM invocations to
  // interface members.  Don't worry, you will never need to explicitly use these constants.
  int IID6a1f0c20_3b41_4c5e_9d10_1e2f3a4b5c05 = 1;
  /**
   * @deprecated Internal use only 
   */
  int xxDummy = IIfaceDualProxy.xxDummy;
  /**
   * @deprecated Internal use only 
   */
  String IID = "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5c05";
  String DISPID_1_NAME = "add";
  String DISPID_2_NAME = "fill";
  String DISPID_3_NAME = "scale";
  String DISPID_4_GET_NAME = "getItem";
  String DISPID_5_GET_NAME = "isVisible";
  String DISPID_5_PUT_NAME = "setVisible";
  String DISPID_6_NAME = "colors";
  String DISPID_7_NAME = "items";
  String DISPID_8_NAME = "origin";
  String DISPID_9_NAME = "widget";
  String DISPID_10_NAME = "values";
  String DISPID__4_GET_NAME = "get_NewEnum";
  String DISPID_11_NAME = "reset";
}
