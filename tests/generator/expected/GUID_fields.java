package gen.fields;

import com.tovu.plenar.interop.*;

/**
 * COM Struct 'GUID'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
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
public class GUID implements java.io.Serializable {
  public static final int __CbElements__ = 16;
  public int first;
  public short second;
  public short third;
  public byte[] rest;

  public String toString() { 
    return "GUID {\n" +
      "  first == " + first + "\n" +
      "  second == " + second + "\n" +
      "  third == " + third + "\n" +
      "  rest == " + rest + "\n" + "}";
  }
  static {       com.tovu.plenar.interop.StructDesc.add(new com.tovu.plenar.interop.StructDesc("3c6a1112-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          "3c6a1111-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          1,
                                                                          0,
                                                gen.fields.GUID.class,
                                                new com.tovu.plenar.interop.Param[] {

                                                  new com.tovu.plenar.interop.Param("first", 19, 0, null),
                                                  new com.tovu.plenar.interop.Param("second", 18, 0, null),
                                                  new com.tovu.plenar.interop.Param("third", 18, 0, null),
                                                  new com.tovu.plenar.interop.Param("rest", 17, 1, new int[] {8, }),} ));
 }

}
