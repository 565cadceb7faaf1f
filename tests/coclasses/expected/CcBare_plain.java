package cc.main;

import com.tovu.plenar.interop.*;

/**
 * COM Class 'CcBare'. Generated 11/14/2023 10:13:20 PM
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
public class CcBare implements com.tovu.plenar.interop.RemoteObjRef {

  private static final String CLSID = "c0c1a000-0000-4000-8000-000000000032";

 /**
  * getClsid. 
  */
  public static String getClsid() { return "{c0c1a000-0000-4000-8000-000000000032}"; }

  // Interface delegates
  private com.tovu.plenar.interop.Dispatch d_dispatchProxy = null;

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
  public com.tovu.plenar.interop.Dispatch getPondrelDispatch() {  return d_dispatchProxy; }

  /**
   * Constructs a CcBare using Plenar Engine.
   * @exception java.io.IOException if there are interop problems 
   * @exception java.net.UnknownHostException if there are interop problems 
   */
  public CcBare() throws java.io.IOException, java.net.UnknownHostException {
    this("localhost");
  }

  /**
   * Construct a CcBare on specified host.
   * @param     host  the host on which the object should be created
   * @exception java.io.IOException if there are interop problems 
   * @exception java.net.UnknownHostException if there are interop problems 
   */
  private CcBare(String host) throws java.io.IOException, java.net.UnknownHostException {
    d_dispatchProxy = new com.tovu.plenar.interop.Dispatch(CLSID, "00000000-0000-0000-C000-000000000046", host, null);
  }

  /**
   * Construct a CcBare using a reference to such an object returned from Plenar Engine or Server.
   * This is semantically equivalent to casting <code>obj</code> to <code>CcBare</code>.<br>
   * @param     obj an object returned from Plenar Engine or Server
   * @exception java.io.IOException if there are interop problems
   * @deprecated As of Plenar 9.2, replaced by normal Java casts.<br>
   */
  public CcBare(Object obj) throws java.io.IOException {
    d_dispatchProxy = new com.tovu.plenar.interop.Dispatch(obj);
  }

  /**
   * Release a CcBare.
   */
  public void release() {
    com.tovu.plenar.interop.Cleaner.release(d_dispatchProxy);
  }

}
