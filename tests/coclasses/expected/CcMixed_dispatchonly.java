package cc.main;

import com.tovu.plenar.interop.*;

/**
 * COM Class 'CcMixed'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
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
public class CcMixed implements com.tovu.plenar.interop.RemoteObjRef, cc.main.ICcFirst {

  private static final String CLSID = "c0c1a000-0000-4000-8000-000000000035";

 /**
  * getClsid. 
  */
  public static String getClsid() { return "{c0c1a000-0000-4000-8000-000000000035}"; }

  // Interface delegates
  private cc.main.ICcFirstProxy d_ICcFirstProxy = null;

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
  public com.tovu.plenar.interop.Dispatch getPondrelDispatch() {  return d_ICcFirstProxy; }

  /**
   * Constructs a CcMixed using Plenar Engine.
   * @exception java.io.IOException if there are interop problems 
   * @exception java.net.UnknownHostException if there are interop problems 
   */
  public CcMixed() throws java.io.IOException, java.net.UnknownHostException {
    this("localhost", null);
  }

  /**
   * Internal use only.
   * @deprecated use AuthInfo.setDefault(...) or AuthInfo.setThreadDefault(...)
   * 
   * @see com.tovu.plenar.interop.AuthInfo.setDefault(..)
   */
  private CcMixed(String host, AuthInfo authInfo) throws java.io.IOException, java.net.UnknownHostException {
    d_ICcFirstProxy = new cc.main.ICcFirstProxy(CLSID, host, authInfo);
  }

  /**
   * Construct a CcMixed using a reference to such an object returned from Plenar Engine or Server.
   * This is semantically equivalent to casting <code>obj</code> to <code>CcMixed</code>.<br>
   * @param     obj an object returned from Plenar Engine or Server
   * @exception java.io.IOException if there are interop problems
   * @deprecated As of Plenar 9.2, replaced by normal Java casts.<br>
   */
  public CcMixed(Object obj) throws java.io.IOException {
    d_ICcFirstProxy = new cc.main.ICcFirstProxy(obj);
  }

  /**
   * Release a CcMixed.
   */
  public void release() {
    com.tovu.plenar.interop.Cleaner.release(d_ICcFirstProxy);
  }

  /**
   * The name
   *
   * @return    The returnValue
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public String getName  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcFirstProxy == null)
        d_ICcFirstProxy = new cc.main.ICcFirstProxy(d_ICcFirstProxy);
      return d_ICcFirstProxy.getName();
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

  /**
   * The name
   *
   * @param     rhs1 The rhs1 (in)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void setName  (
              String rhs1) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcFirstProxy == null)
        d_ICcFirstProxy = new cc.main.ICcFirstProxy(d_ICcFirstProxy);
      d_ICcFirstProxy.setName(rhs1);
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

  /**
   * ping
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void ping  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcFirstProxy == null)
        d_ICcFirstProxy = new cc.main.ICcFirstProxy(d_ICcFirstProxy);
      d_ICcFirstProxy.ping();
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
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
              int b) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcFirstProxy == null)
        d_ICcFirstProxy = new cc.main.ICcFirstProxy(d_ICcFirstProxy);
      return d_ICcFirstProxy.add(a,b);
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

  /**
   * isReady
   *
   * @return    The returnValue
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public boolean isReady  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcFirstProxy == null)
        d_ICcFirstProxy = new cc.main.ICcFirstProxy(d_ICcFirstProxy);
      return d_ICcFirstProxy.isReady();
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

  /**
   * scale
   *
   * @param     factor The factor (in)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void scale  (
              double factor) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcFirstProxy == null)
        d_ICcFirstProxy = new cc.main.ICcFirstProxy(d_ICcFirstProxy);
      d_ICcFirstProxy.scale(factor);
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

}
