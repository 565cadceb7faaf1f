package gen.types;

public class PondrelInit {
  static boolean initialised = false;
  public static void init() {
    if(initialised) return;
    initialised = true;
    try {
      com.tovu.plenar.interop.StructDesc.add(new com.tovu.plenar.interop.StructDesc("3c6a1004-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          "3c6a1001-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          2,
                                                                          3,
                                                gen.types.GenPoint.class,
                                                new com.tovu.plenar.interop.Param[] {
                                                  new com.tovu.plenar.interop.Param("x", 3, 0, null),
                                                  new com.tovu.plenar.interop.Param("y", 3, 0, null),} ));
      com.tovu.plenar.interop.StructDesc.add(new com.tovu.plenar.interop.StructDesc("3c6a1005-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          "3c6a1001-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          2,
                                                                          3,
                                                gen.types.GenShape.class,
                                                new com.tovu.plenar.interop.Param[] {
                                                  new com.tovu.plenar.interop.Param("origin", 36, 0, 1, "3c6a1004-2b4d-4e5f-8a9b-1c2d3e4f5a01", gen.types.GenPoint.class, null),
                                                  new com.tovu.plenar.interop.Param("size", 3, 0, null),
                                                  new com.tovu.plenar.interop.Param("grid", 3, 1, new int[] {3, 4, }),
                                                  new com.tovu.plenar.interop.Param("name", 8, 0, null),} ));
      com.tovu.plenar.interop.StructDesc.add(new com.tovu.plenar.interop.StructDesc("3c6a1103-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          "3c6a1001-2b4d-4e5f-8a9b-1c2d3e4f5a01",
                                                                          2,
                                                                          3,
                                                gen.types.Guid.class,
                                                new com.tovu.plenar.interop.Param[] {
                                                  new com.tovu.plenar.interop.Param("data1", 19, 0, null),
                                                  new com.tovu.plenar.interop.Param("data2", 18, 0, null),
                                                  new com.tovu.plenar.interop.Param("data3", 18, 0, null),
                                                  new com.tovu.plenar.interop.Param("data4", 17, 1, new int[] {8, }),} ));
    } catch(Throwable t) {
      t.printStackTrace();
      throw new RuntimeException("" + t);
    }
  }
}
