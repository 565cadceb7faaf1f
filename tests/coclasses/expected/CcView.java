package cc.main;

import com.tovu.plenar.interop.*;

/**
 * COM Class 'CcView'. Generated 11/14/2023 10:13:20 PM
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
public class CcView implements com.tovu.plenar.interop.RemoteObjRef, cc.main.ICcFirst {

  private static final String CLSID = "c0c1a000-0000-4000-8000-000000000031";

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
   * Construct a CcView using a reference to such an object returned from Plenar Engine or Server.
   * This is semantically equivalent to casting <code>obj</code> to <code>CcView</code>.<br>
   * Casting to this class from the return value of a method will not work, as this class represents an abstract class in Kelpo. </br>
   * <code>   * <br><del>CcView o = (CcView)obj;</del> // will not work </br>
   * <br>CcView o = new CcView(obj); // Use this constructor instead </br> 
   * </code>   * @param     obj an object returned from Plenar Engine or Server
   * @exception java.io.IOException if there are interop problems
   */
  public CcView(Object obj) throws java.io.IOException {
    d_ICcFirstProxy = new cc.main.ICcFirstProxy(obj);
  }

  /**
   * Release a CcView.
   */
  public void release() {
    com.tovu.plenar.interop.Cleaner.release(d_ICcFirstProxy);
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

}
