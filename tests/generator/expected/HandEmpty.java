import com.tovu.plenar.interop.*;

/**
 * COM Struct 'HandEmpty'. Generated 11/14/2023 10:13:20 PM
 * from ''<P>
 *
 * Generator Options:
 * PromptForTypeLibraries = False
 * ClashPrefix = zz_
 * LowerCaseMemberNames = True
 * IDispatchOnly = False
 * RetryOnReject = False
 * AwtForOcxs = False
 * ArraysAsObjects = False
 * DontRenameSameMethods = False
 * ImplementConflictingInterfaces = False
 * ReuseMethods = False
 * RenameConflictingInterfaceMethods = False
 * GenBeanInfo = False
 * GenerateJavadoc = 
 */
public class HandEmpty implements java.io.Serializable {
  public static final int __CbElements__ = 0;

  public String toString() { 
    return "HandEmpty {\n" + "}";
  }
  static {       com.tovu.plenar.interop.StructDesc.add(new com.tovu.plenar.interop.StructDesc("3c6a1201-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          "3c6a1200-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          1,
                                                                          2,
                                                HandEmpty.class,
                                                new com.tovu.plenar.interop.Param[] {
} ));
 }

}
