package gen.types;

import com.tovu.plenar.interop.*;

/**
 * COM Struct 'GenShape'. Generated 11/14/2023 10:13:20 PM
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
public class GenShape implements java.io.Serializable {
  public static final int __CbElements__ = 72;
  public gen.types.GenPoint origin;
  public int size;
  public int[][] grid;
  public String name;

  public String toString() { 
    return "GenShape {\n" +
      "  origin == " + origin + "\n" +
      "  size == " + size + "\n" +
      "  grid == " + grid + "\n" +
      "  name == " + name + "\n" + "}";
  }
  static {       com.tovu.plenar.interop.StructDesc.add(new com.tovu.plenar.interop.StructDesc("3c6a1005-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          "3c6a1001-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          2,
                                                                          3,
                                                gen.types.GenShape.class,
                                                new com.tovu.plenar.interop.Param[] {

                                                  new com.tovu.plenar.interop.Param("origin", 36, 0, 1, "3c6a1004-2b4d-4e5f-8a9b-1c2d3e4f5a01", gen.types.GenPoint.class, null),
                                                  new com.tovu.plenar.interop.Param("size", 3, 0, null),
                                                  new com.tovu.plenar.interop.Param("grid", 3, 1, new int[] {3, 4, }),
                                                  new com.tovu.plenar.interop.Param("name", 8, 0, null),} ));
 }

}
