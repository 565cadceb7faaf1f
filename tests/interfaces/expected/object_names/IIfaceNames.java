package iface.names;

/**
 * COM Interface 'IIfaceNames'. Generated 11/14/2023 10:13:20 PM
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
public interface IIfaceNames extends java.io.Serializable {
  /**
   * tovu_getClass
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_getClass  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * tovu_hashCode
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_hashCode  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * tovu_toString
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_toString  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * tovu_notify
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_notify  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * tovu_notifyAll
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_notifyAll  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * tovu_wait
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_wait  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * tovu_clone
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_clone  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;

  /**
   * tovu_finalize
   *
   * @exception java.io.IOException If there are interop problems.
   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an exception.
   */
  public void tovu_finalize  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException;


  // Constants to help Pondrel for COM dynamically map DCOM invocations to
  // interface members.  Don't worry, you will never need to explicitly use these constants.
  int IID6a1f0c20_3b41_4c5e_9d10_1e2f3a4b5f12 = 1;
  /**
   * @deprecated Internal use only 
   */
  int xxDummy = IIfaceNamesProxy.xxDummy;
  /**
   * @deprecated Internal use only 
   */
  String IID = "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5f12";
}
