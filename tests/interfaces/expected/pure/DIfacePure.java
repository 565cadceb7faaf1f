package iface.pure;

/**
 * COM Interface 'DIfacePure'. Generated 11/14/2023 10:13:20 PM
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
public interface DIfacePure extends java.io.Serializable {
  /**
   * getCount
   *
   * @return    The return value
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public int getCount  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * setCount
   *
   * @param     rhs The rhs)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void setCount  (
              int rhs) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * getCaption
   *
   * @return    The return value
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public String getCaption  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * setCaption
   *
   * @param     rhs The rhs)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void setCaption  (
              String rhs) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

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
              Object wrapper) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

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
              String name) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * format
   *
   * @param     value The value (in)
   * @return    The returnValue
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public String format  (
              double value) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * child
   *
   * @param     index A Variant (in)
   * @return    A reference to a iface.pure.DIfacePure
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public iface.pure.DIfacePure child  (
              Object index) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * lookup
   *
   * @param     key A Variant (in, optional, pass null if not required)
   * @return    A Variant
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public Object lookup  (
              Object key) throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * _NewEnum
   *
   * @return    An enumeration.
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public java.util.Enumeration _NewEnum  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * names
   *
   * @return    The returnValue
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public String[] names  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;


  // Constants to help Pondrel for COM dynamically map DCOM invocations to
  // interface members.  Don't worry, you will never need to explicitly use these constants.
  int IID6a1f0c20_3b41_4c5e_9d10_1e2f3a4b5d02 = 1;
  /**
   * @deprecated Internal use only 
   */
  int xxDummy = DIfacePureProxy.xxDummy;
  /**
   * @deprecated Internal use only 
   */
  String IID = "00020400-0000-0000-C000-000000000046";
  String DISPID_1_GET_NAME = "getCount";
  String DISPID_1_PUT_NAME = "setCount";
  String DISPID_2_GET_NAME = "getCaption";
  String DISPID_2_PUT_NAME = "setCaption";
  String DISPID_3_NAME = "run";
  String DISPID_4_NAME = "find";
  String DISPID_5_NAME = "format";
  String DISPID_6_NAME = "child";
  String DISPID_7_NAME = "lookup";
  String DISPID__4_NAME = "_NewEnum";
  String DISPID_8_NAME = "names";
}
