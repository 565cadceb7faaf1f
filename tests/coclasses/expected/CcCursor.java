package cc.main;

import com.tovu.plenar.interop.*;

/**
 * COM Class 'CcCursor'. Generated 11/14/2023 10:13:20 PM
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
public class CcCursor implements com.tovu.plenar.interop.RemoteObjRef, cc.main.ICcCursor {

  private static final String CLSID = "c0c1a000-0000-4000-8000-000000000034";

 /**
  * getClsid. 
  */
  public static String getClsid() { return "{c0c1a000-0000-4000-8000-000000000034}"; }

  // Interface delegates
  private cc.main.ICcCursorProxy d_ICcCursorProxy = null;

  /** Compare this object with another */
  public boolean equals(Object o) { 
	if(java.beans.Beans.isDesignTime()) return super.equals(o);
	else return getPondrelDispatch() == null ? false : getPondrelDispatch().equals(o);
  }


  /** the hashcode for this object */
  public int hashCode() { 
 return getPondrelDispatch() == null ? 0 : getPondrelDispatch().hashCode(); 
 }

 /**
    * @deprecated Internal use only.    */
  public com.tovu.plenar.interop.Dispatch getPondrelDispatch() {  return d_ICcCursorProxy; }

  /**
   * Constructs a CcCursor using Plenar Engine.
   * @exception java.io.IOException if there are interop problems 
   * @exception java.net.UnknownHostException if there are interop problems 
   */
  public CcCursor() throws java.io.IOException, java.net.UnknownHostException {
    this("localhost", null);
  }

  /**
   * Internal use only.
   * @deprecated use AuthInfo.setDefault(...) or AuthInfo.setThreadDefault(...)
   * 
   * @see com.tovu.plenar.interop.AuthInfo.setDefault(..)
   */
  private CcCursor(String host, AuthInfo authInfo) throws java.io.IOException, java.net.UnknownHostException {
    d_ICcCursorProxy = new cc.main.ICcCursorProxy(CLSID, host, authInfo);
  }

  /**
   * Construct a CcCursor using a reference to such an object returned from Plenar Engine or Server.
   * This is semantically equivalent to casting <code>obj</code> to <code>CcCursor</code>.<br>
   * @param     obj an object returned from Plenar Engine or Server
   * @exception java.io.IOException if there are interop problems
   * @deprecated As of Plenar 9.2, replaced by normal Java casts.<br>
   */
  public CcCursor(Object obj) throws java.io.IOException {
    d_ICcCursorProxy = new cc.main.ICcCursorProxy(obj);
  }

  /**
   * Release a CcCursor.
   */
  public void release() {
    com.tovu.plenar.interop.Cleaner.release(d_ICcCursorProxy);
  }

  /**
   * position
   *
   * @return    The position
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public int position  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcCursorProxy == null)
        d_ICcCursorProxy = new cc.main.ICcCursorProxy(d_ICcCursorProxy);
      return d_ICcCursorProxy.position();
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

}
