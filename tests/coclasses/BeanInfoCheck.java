// Loads each named BeanInfo class and checks that its static descriptors were built: a
// reflection failure inside the class leaves them null. Prints what it found, one line per
// descriptor, and ends with status 1 when anything is missing.
public class BeanInfoCheck {
  public static void main(String[] args) throws Exception {
    boolean ok = true;
    for (String name : args) {
      java.beans.BeanInfo info = (java.beans.BeanInfo) Class.forName(name).getDeclaredConstructor().newInstance();
      System.out.println(name);
      java.beans.BeanDescriptor bean = info.getBeanDescriptor();
      java.beans.PropertyDescriptor[] properties = info.getPropertyDescriptors();
      java.beans.MethodDescriptor[] methods = info.getMethodDescriptors();
      java.beans.EventSetDescriptor[] events = info.getEventSetDescriptors();
      if (bean == null || properties == null || methods == null || events == null) {
        System.out.println("  descriptors missing");
        ok = false;
        continue;
      }
      System.out.println("  bean " + bean.getName() + " (" + bean.getBeanClass().getName() + ") " + bean.getShortDescription());
      java.util.TreeSet<String> lines = new java.util.TreeSet<>();
      for (java.beans.PropertyDescriptor p : properties)
        lines.add("  property " + p.getName() + " read=" + name(p.getReadMethod()) + " write=" + name(p.getWriteMethod())
            + (p.isHidden() ? " hidden" : "") + " : " + p.getShortDescription());
      for (java.beans.MethodDescriptor m : methods) {
        StringBuilder params = new StringBuilder();
        for (java.beans.ParameterDescriptor d : m.getParameterDescriptors())
          params.append(params.length() == 0 ? "" : ", ").append(d.getName());
        lines.add("  method " + m.getMethod().getName() + "(" + params + ") : " + m.getShortDescription());
      }
      for (java.beans.EventSetDescriptor e : events) {
        StringBuilder listened = new StringBuilder();
        for (java.beans.MethodDescriptor m : e.getListenerMethodDescriptors())
          listened.append(" ").append(m.getMethod().getName());
        lines.add("  events " + e.getName() + " " + e.getListenerType().getName() + " via " + name(e.getAddListenerMethod())
            + "/" + name(e.getRemoveListenerMethod()) + ":" + listened);
      }
      for (String line : lines)
        System.out.println(line);
    }
    System.exit(ok ? 0 : 1);
  }

  private static String name(java.lang.reflect.Method method) {
    return method == null ? "-" : method.getName();
  }
}
