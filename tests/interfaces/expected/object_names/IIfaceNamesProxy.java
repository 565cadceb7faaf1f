package iface.names;

import com.tovu.plenar.interop.*;
/**
 * Internal use class
 * Proxy for COM Interface 'IIfaceNames'. Generated 11/14/2023 10:13:20 PM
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
public class IIfaceNamesProxy extends com.tovu.plenar.interop.Dispatch implements iface.names.IIfaceNames, java.io.Serializable {

  public static final Class targetClass = IIfaceNames.class;

 public boolean noncastable = false; 

  public IIfaceNamesProxy(String CLSID, String host, AuthInfo authInfo) throws java.net.UnknownHostException, java.io.IOException{
    super(CLSID, IIfaceNames.IID, host, authInfo);
  }

  /** For internal use only */
  public IIfaceNamesProxy() {}

  public IIfaceNamesProxy(Object obj) throws java.io.IOException {
    super(obj, IIfaceNames.IID);
  }

  protected IIfaceNamesProxy(Object obj, String iid) throws java.io.IOException {
    super(obj, iid);
  }

  protected IIfaceNamesProxy(String CLSID, String iid, String host, AuthInfo authInfo) throws java.io.IOException {
    super(CLSID, iid, host, authInfo);
  }

  public void addListener(String iidStr, Object theListener, Object theSource) throws java.io.IOException {
    super.addListener(iidStr, theListener, theSource);
  }

  public void removeListener(String iidStr, Object theListener) throws java.io.IOException {
    super.removeListener(iidStr, theListener);
  }

  /**
   * tovu_getClass
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_getClass  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("tovu_getClass", 3, tovu_parameters);
    return;
  }

  /**
   * tovu_hashCode
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_hashCode  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("tovu_hashCode", 4, tovu_parameters);
    return;
  }

  /**
   * tovu_toString
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_toString  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("tovu_toString", 5, tovu_parameters);
    return;
  }

  /**
   * tovu_notify
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_notify  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("tovu_notify", 6, tovu_parameters);
    return;
  }

  /**
   * tovu_notifyAll
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_notifyAll  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("tovu_notifyAll", 7, tovu_parameters);
    return;
  }

  /**
   * tovu_wait
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_wait  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("tovu_wait", 8, tovu_parameters);
    return;
  }

  /**
   * tovu_clone
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_clone  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("tovu_clone", 9, tovu_parameters);
    return;
  }

  /**
   * tovu_finalize
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_finalize  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{
    Object tovu_retVal[] = { null };
    Object tovu_parameters[] = { tovu_retVal };
    vtblInvoke("tovu_finalize", 10, tovu_parameters);
    return;
  }

  /**
   * @deprecated Internal use only 
   */
  static final int xxDummy = 0;

  static {
    com.tovu.plenar.interop.InterfaceDesc.add(true, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5f12", iface.names.IIfaceNamesProxy.class, null, 3, new com.tovu.plenar.interop.MemberDesc[] {
        new com.tovu.plenar.interop.MemberDesc("tovu_getClass",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("tovu_hashCode",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("tovu_toString",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("tovu_notify",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("tovu_notifyAll",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("tovu_wait",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("tovu_clone",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
        new com.tovu.plenar.interop.MemberDesc("tovu_finalize",
            new Class[] { },
            new com.tovu.plenar.interop.Param[] { 
              new com.tovu.plenar.interop.Param("", 24, 0, 8, null, null, false) }),
});  }
}
