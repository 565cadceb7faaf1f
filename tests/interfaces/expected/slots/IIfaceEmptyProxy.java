package iface.slots;

import com.tovu.plenar.interop.*;
/**
 * Internal use class
 * Proxy for COM Interface 'IIfaceEmpty'. Generated 11/14/2023 10:13:20 PM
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
public class IIfaceEmptyProxy extends com.tovu.plenar.interop.Dispatch implements iface.slots.IIfaceEmpty, java.io.Serializable {

  public static final Class targetClass = IIfaceEmpty.class;

 public boolean noncastable = false; 

  public IIfaceEmptyProxy(String CLSID, String host, AuthInfo authInfo) throws java.net.UnknownHostException, java.io.IOException{
    super(CLSID, IIfaceEmpty.IID, host, authInfo);
  }

  /** For internal use only */
  public IIfaceEmptyProxy() {}

  public IIfaceEmptyProxy(Object obj) throws java.io.IOException {
    super(obj, IIfaceEmpty.IID);
  }

  protected IIfaceEmptyProxy(Object obj, String iid) throws java.io.IOException {
    super(obj, iid);
  }

  protected IIfaceEmptyProxy(String CLSID, String iid, String host, AuthInfo authInfo) throws java.io.IOException {
    super(CLSID, iid, host, authInfo);
  }

  public void addListener(String iidStr, Object theListener, Object theSource) throws java.io.IOException {
    super.addListener(iidStr, theListener, theSource);
  }

  public void removeListener(String iidStr, Object theListener) throws java.io.IOException {
    super.removeListener(iidStr, theListener);
  }

  /**
   * @deprecated Internal use only 
   */
  static final int xxDummy = 0;

  static {
    com.tovu.plenar.interop.InterfaceDesc.add(true, "6a1f0c20-3b41-4c5e-9d10-1e2f3a4b5f02", iface.slots.IIfaceEmptyProxy.class, null, 0, null );
  }
}
