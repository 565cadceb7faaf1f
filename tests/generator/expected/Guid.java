package gen.types;

import com.tovu.plenar.interop.*;

/**
 * COM Struct 'Guid'. Generated 11/14/2023 10:13:20 PM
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
public class Guid implements java.io.Serializable {
  public static final int __CbElements__ = 16;
  public int data1;
  public short data2;
  public short data3;
  public byte[] data4;

  public String toString() { 
    return "Guid {\n" +
      "  data1 == " + data1 + "\n" +
      "  data2 == " + data2 + "\n" +
      "  data3 == " + data3 + "\n" +
      "  data4 == " + data4 + "\n" + "}";
  }
  static {       com.tovu.plenar.interop.StructDesc.add(new com.tovu.plenar.interop.StructDesc("3c6a1103-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          "3c6a1001-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          2,
                                                                          3,
                                                gen.types.Guid.class,
                                                new com.tovu.plenar.interop.Param[] {

                                                  new com.tovu.plenar.interop.Param("data1", 19, 0, null),
                                                  new com.tovu.plenar.interop.Param("data2", 18, 0, null),
                                                  new com.tovu.plenar.interop.Param("data3", 18, 0, null),
                                                  new com.tovu.plenar.interop.Param("data4", 17, 1, new int[] {8, }),} ));
 }

}
