package gen.types;

import com.tovu.plenar.interop.*;

/**
 * COM Struct 'GenPoint'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
 * Description '<B>A point</B>'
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
public class GenPoint implements java.io.Serializable {
  public static final int __CbElements__ = 8;
  public int x;
  public int y;

  public String toString() { 
    return "GenPoint {\n" +
      "  x == " + x + "\n" +
      "  y == " + y + "\n" + "}";
  }
  static {       com.tovu.plenar.interop.StructDesc.add(new com.tovu.plenar.interop.StructDesc("3c6a1004-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          "3c6a1001-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          2,
                                                                          3,
                                                gen.types.GenPoint.class,
                                                new com.tovu.plenar.interop.Param[] {

                                                  new com.tovu.plenar.interop.Param("x", 3, 0, null),
                                                  new com.tovu.plenar.interop.Param("y", 3, 0, null),} ));
 }

}
