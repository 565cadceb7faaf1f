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
   * @return    The result
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public int add  (
              int a,
              String b) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    int tovu_retVal[] = { 0 };
    Object tovu_parameters[] = { new Integer(a), b, tovu_retVal };
    vtblInvoke("add", 7, tovu_parameters);
    return tovu_retVal[0];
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
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { data, count, extra == null ? new Variant("extra", com.tovu.plenar.interop.Variant.VT_ERROR ) : extra, tovu_retVal };
    vtblInvoke("fill", 8, tovu_parameters);
    return;
  }

  /**
   * scale
   *
   * @param     factor The factor (in, optional, pass 2 if not required)
   * @return    The result
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public double scale  (
              int factor) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    double tovu_retVal[] = { 0.0 };
    Object tovu_parameters[] = { new Integer(factor), new Integer(1033), tovu_retVal };
    vtblInvoke("scale", 9, tovu_parameters);
    return tovu_retVal[0];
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
    iface.dual.IIfaceItem tovu_retVal[] = { null };
    Object tovu_parameters[] = { new Integer(index), tovu_retVal };
    vtblInvoke("getItem", 10, tovu_parameters);
    return (iface.dual.IIfaceItem)tovu_retVal[0];
  }

  /**
   * isVisible
   *
   * @return    The visible
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public boolean isVisible  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    boolean tovu_retVal[] = { false };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("isVisible", 11, tovu_parameters);
    return tovu_retVal[0];
  }

  /**
   * setVisible
   *
   * @param     visible The visible (in)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void setVisible  (
              boolean visible) throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { new Boolean(visible), tovu_retVal };
    vtblInvoke("setVisible", 12, tovu_parameters);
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
    int[] tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("colors", 13, tovu_parameters);
    return (int[])tovu_retVal[0];
  }

  /**
   * items
   *
   * @return    A reference to a iface.dual.IIfaceItem array
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public iface.dual.IIfaceItem[] items  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    iface.dual.IIfaceItem[] tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("items", 14, tovu_parameters);
    return (iface.dual.IIfaceItem[])tovu_retVal[0];
  }

  /**
   * origin
   *
   * @return    A Structure: iface.dual.IfacePoint
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public iface.dual.IfacePoint origin  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    iface.dual.IfacePoint tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("origin", 15, tovu_parameters);
    return (iface.dual.IfacePoint)tovu_retVal[0];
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
    iface.dual.IfaceWidget tovu_retVal[] = { null };
    Object tovu_parameters[] = { widget, tovu_retVal };
    vtblInvoke("widget", 16, tovu_parameters);
    return (iface.dual.IfaceWidget)tovu_retVal[0];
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
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { values, hint == null ? new Variant("hint") : hint, tovu_retVal };
    vtblInvoke("values", 17, tovu_parameters);
    Object tovu_wrapper = ObjectWrapper.createObjectFromProgID(tovu_retVal[0]);
    if(tovu_wrapper != null && tovu_wrapper != tovu_retVal[0])
        return tovu_wrapper;
    return (Object)tovu_retVal[0];
  }

  /**
   * get_NewEnum
   *
   * @return    An enumeration.
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public java.util.Enumeration get_NewEnum  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    java.util.Enumeration tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("get_NewEnum", 18, tovu_parameters);
    return (java.util.Enumeration)tovu_retVal[0];
  }

  /**
   * reset
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void reset  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("reset", 19, tovu_parameters);
    return;
  }

  /**
   * @deprecated Internal use only 
   */
  static final int xxDummy = 0;

  static {
    com.tovu.plenar.interop.InterfaceDesc.add(false, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5c05", iface.dual.IIfaceDualProxy.class, null, 7, new com.tovu.plenar.interop.MemberDesc[] {
        new com.tovu.plenar.interop.MemberDesc("add",
            new Class[] { Integer.TYPE, String.class, },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("a", 3, 2, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("b", 8, 2, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("result", 3, 20, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("fill",
            new Class[] { Object[].class, int[].class, Object.class, },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("data", 16396, 6, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("count", 16387, 4, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("extra", 12, 10, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("scale",
            new Class[] { Integer.TYPE, },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("factor", 3, 10, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("lcid", 3, 34, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("result", 5, 20, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("getItem",
            new Class[] { Integer.TYPE, },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("index", 3, 2, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("item", 29, 20, 4, iface.dual.IIfaceItem.IID, iface.dual.IIfaceItemProxy.class, false) }),
        new com.tovu.plenar.interop.MemberDesc("isVisible",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("visible", 11, 20, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("setVisible",
            new Class[] { Boolean.TYPE, },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("visible", 11, 2, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("colors",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("colors", 3, 21, 0, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5c02", null, false) }),
        new com.tovu.plenar.interop.MemberDesc("items",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("items", 9, 21, 4, iface.dual.IIfaceItem.IID, iface.dual.IIfaceItemProxy.class, false) }),
        new com.tovu.plenar.interop.MemberDesc("origin",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("point", 36, 20, 1, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5c03", iface.dual.IfacePoint.class, false) }),
        new com.tovu.plenar.interop.MemberDesc("widget",
            new Class[] { iface.dual.IfaceWidget.class, },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("widget", 29, 2, 5, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5c04", iface.dual.IfaceWidget.class, false), 
              new com.tovu.plenar.interop.Param("result", 29, 20, 5, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5c04", iface.dual.IfaceWidget.class, false) }),
        new com.tovu.plenar.interop.MemberDesc("values",
            new Class[] { int[].class, Object.class, },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("values", 3, 3, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("hint", 16396, 2, 8, null, null, false), 
              new com.tovu.plenar.interop.Param("result", 12, 20, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("get_NewEnum",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("enumerator", 13, 20, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("reset",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
});  }
}
