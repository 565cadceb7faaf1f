package cc.main;

import com.tovu.plenar.interop.*;

/**
 * COM Class 'CcTriple'. Generated 11/14/2023 10:13:20 PM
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
 * ReuseMethods = False
 * RenameConflictingInterfaceMethods = True
 * GenBeanInfo = True
 * GenerateJavadoc = 
 */
public class CcTriple implements com.tovu.plenar.interop.RemoteObjRef, cc.main.ICcFirst, cc.main.ICcSecond, cc.main.ICcThird {

  private static final String CLSID = "c0c1a000-0000-4000-8000-000000000033";

 /**
  * getClsid. 
  */
  public static String getClsid() { return "{c0c1a000-0000-4000-8000-000000000033}"; }

  // Interface delegates
  private cc.main.ICcFirstProxy d_ICcFirstProxy = null;
  private cc.main.ICcSecondProxy d_ICcSecondProxy = null;
  private cc.main.ICcThirdProxy d_ICcThirdProxy = null;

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
   * Constructs a CcTriple using Plenar Engine.
   * @exception java.io.IOException if there are interop problems 
   * @exception java.net.UnknownHostException if there are interop problems 
   */
  public CcTriple() throws java.io.IOException, java.net.UnknownHostException {
    this("localhost", null);
  }

  /**
   * Internal use only.
   * @deprecated use AuthInfo.setDefault(...) or AuthInfo.setThreadDefault(...)
   * 
   * @see com.tovu.plenar.interop.AuthInfo.setDefault(..)
   */
  private CcTriple(String host, AuthInfo authInfo) throws java.io.IOException, java.net.UnknownHostException {
    d_ICcFirstProxy = new cc.main.ICcFirstProxy(CLSID, host, authInfo);
  }

  /**
   * Construct a CcTriple using a reference to such an object returned from Plenar Engine or Server.
   * This is semantically equivalent to casting <code>obj</code> to <code>CcTriple</code>.<br>
   * @param     obj an object returned from Plenar Engine or Server
   * @exception java.io.IOException if there are interop problems
   * @deprecated As of Plenar 9.2, replaced by normal Java casts.<br>
   */
  public CcTriple(Object obj) throws java.io.IOException {
    d_ICcFirstProxy = new cc.main.ICcFirstProxy(obj);
    d_ICcSecondProxy = new cc.main.ICcSecondProxy(obj);
    d_ICcThirdProxy = new cc.main.ICcThirdProxy(obj);
  }

  /**
   * Release a CcTriple.
   */
  public void release() {
    com.tovu.plenar.interop.Cleaner.release(d_ICcFirstProxy);
    com.tovu.plenar.interop.Cleaner.release(d_ICcSecondProxy);
    com.tovu.plenar.interop.Cleaner.release(d_ICcThirdProxy);
  }

  /**
   * Adds two numbers
   *
   * @param     a The a (in)
   * @param     b The b (in)
   * @return    The sum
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
   * @return    The ready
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

  /**
   * The name
   *
   * @return    The name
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
   * @param     name The name (in)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void setName  (
              String name) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcFirstProxy == null)
        d_ICcFirstProxy = new cc.main.ICcFirstProxy(d_ICcFirstProxy);
      d_ICcFirstProxy.setName(name);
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
   * getCount
   *
   * @return    The count
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public int getCount  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcSecondProxy == null)
        d_ICcSecondProxy = new cc.main.ICcSecondProxy(d_ICcFirstProxy);
      return d_ICcSecondProxy.getCount();
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

  /**
   * add2
   *
   * @param     a The a (in)
   * @param     b The b (in)
   * @return    The sum
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public int add2  (
              int a,
              int b) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcSecondProxy == null)
        d_ICcSecondProxy = new cc.main.ICcSecondProxy(d_ICcFirstProxy);
      return d_ICcSecondProxy.add(a,b);
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

  /**
   * The name
   *
   * @return    The name
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public String getName2  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcSecondProxy == null)
        d_ICcSecondProxy = new cc.main.ICcSecondProxy(d_ICcFirstProxy);
      return d_ICcSecondProxy.getName();
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

  /**
   * The name
   *
   * @param     name The name (in)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void setName2  (
              String name) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcSecondProxy == null)
        d_ICcSecondProxy = new cc.main.ICcSecondProxy(d_ICcFirstProxy);
      d_ICcSecondProxy.setName(name);
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

  /**
   * ping2
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void ping2  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcSecondProxy == null)
        d_ICcSecondProxy = new cc.main.ICcSecondProxy(d_ICcFirstProxy);
      d_ICcSecondProxy.ping();
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

  /**
   * add3
   *
   * @param     a The a (in)
   * @param     b The b (in)
   * @return    The sum
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public int add3  (
              int a,
              int b) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcThirdProxy == null)
        d_ICcThirdProxy = new cc.main.ICcThirdProxy(d_ICcFirstProxy);
      return d_ICcThirdProxy.add(a,b);
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

  /**
   * The name
   *
   * @return    The name
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public String getName3  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcThirdProxy == null)
        d_ICcThirdProxy = new cc.main.ICcThirdProxy(d_ICcFirstProxy);
      return d_ICcThirdProxy.getName();
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

  /**
   * The name
   *
   * @param     name The name (in)
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void setName3  (
              String name) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcThirdProxy == null)
        d_ICcThirdProxy = new cc.main.ICcThirdProxy(d_ICcFirstProxy);
      d_ICcThirdProxy.setName(name);
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

  /**
   * ping3
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void ping3  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException {
    try {
      if (d_ICcThirdProxy == null)
        d_ICcThirdProxy = new cc.main.ICcThirdProxy(d_ICcFirstProxy);
      d_ICcThirdProxy.ping();
    } catch(com.tovu.plenar.interop.AutomationException automationException) {
      automationException.fillInStackTrace();
      throw automationException;
    }
  }

}
