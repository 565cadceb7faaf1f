package cc.control;

public class CcGaugeBeanInfo extends java.beans.SimpleBeanInfo {

  public java.awt.Image getIcon(int iconKind) {
    switch(iconKind) {
      case ICON_COLOR_16x16: return loadImage("CcGaugeIconColor16x16.gif");
      case ICON_COLOR_32x32: return loadImage("CcGaugeIconColor32x32.gif");
      case ICON_MONO_16x16: return loadImage("CcGaugeIconMono16x16.gif");
      case ICON_MONO_32x32: return loadImage("CcGaugeIconMono32x32.gif");
      default: return null;
    }
  }
  private static java.lang.Class beanClass;
  private static java.beans.BeanDescriptor beanDescriptor;
  public java.beans.BeanDescriptor getBeanDescriptor() { return beanDescriptor; }
  private static java.beans.MethodDescriptor[] methodDescriptors;
  public java.beans.MethodDescriptor[] getMethodDescriptors() { return methodDescriptors; }
  private static java.beans.PropertyDescriptor[] propertyDescriptors;
  public java.beans.PropertyDescriptor[] getPropertyDescriptors() { return propertyDescriptors; }
  private static java.beans.EventSetDescriptor[] eventSetDescriptors;
  public java.beans.EventSetDescriptor[] getEventSetDescriptors() { return eventSetDescriptors; }
  static {
    java.util.Vector eventSetDescriptorsVector = new java.util.Vector();
    java.util.Vector methodDescriptorsVector = new java.util.Vector();
    java.util.Hashtable propertyDescriptorsHashtable = new java.util.Hashtable();
	try{
		beanClass = Class.forName("cc.control.CcGauge", false, CcGaugeBeanInfo.class.getClassLoader());
	} catch(Exception e){e.printStackTrace();}
    beanDescriptor = new java.beans.BeanDescriptor(beanClass);
    beanDescriptor.setName("CcGauge");
    beanDescriptor.setShortDescription("A \"gauge\" control");
    try {
      {
        java.util.Vector eventMethodDescriptorsVector = new java.util.Vector();
        {
          java.lang.reflect.Method method = cc.control.DCcGaugeEvents.class.getMethod("changed", new Class[] {cc.control.DCcGaugeEventsChangedEvent.class } );
          java.beans.MethodDescriptor methodDescriptor = new java.beans.MethodDescriptor(method);
          methodDescriptor.setShortDescription("The level changed");
          eventMethodDescriptorsVector.add(methodDescriptor);
        }
        {
          java.lang.reflect.Method method = cc.control.DCcGaugeEvents.class.getMethod("reset", new Class[] {cc.control.DCcGaugeEventsResetEvent.class } );
          java.beans.MethodDescriptor methodDescriptor = new java.beans.MethodDescriptor(method);
          methodDescriptor.setShortDescription("");
          eventMethodDescriptorsVector.add(methodDescriptor);
        }
        java.lang.reflect.Method addListenerMethod = beanClass.getMethod("addDCcGaugeEventsListener", new Class[] { cc.control.DCcGaugeEvents.class });
        java.lang.reflect.Method removeListenerMethod = beanClass.getMethod("removeDCcGaugeEventsListener", new Class[] { cc.control.DCcGaugeEvents.class });
        eventSetDescriptorsVector.add(new java.beans.EventSetDescriptor("DCcGaugeEvents", cc.control.DCcGaugeEvents.class, (java.beans.MethodDescriptor[])eventMethodDescriptorsVector.toArray(new java.beans.MethodDescriptor[0]), addListenerMethod, removeListenerMethod));
      }
      {
        java.beans.PropertyDescriptor propertyDescriptor = (java.beans.PropertyDescriptor)propertyDescriptorsHashtable.get("Caption");
        if(propertyDescriptor == null) {
          propertyDescriptor = new java.beans.PropertyDescriptor("Caption", beanClass, null, null);
          propertyDescriptor.setShortDescription("Caption with \"quotes\" and a back\\slash");
          propertyDescriptorsHashtable.put("Caption", propertyDescriptor);
        }
        java.lang.reflect.Method method = beanClass.getMethod("getCaption", new Class[] { } );
        propertyDescriptor.setReadMethod(method);
      }
      {
        java.beans.PropertyDescriptor propertyDescriptor = (java.beans.PropertyDescriptor)propertyDescriptorsHashtable.get("Caption");
        if(propertyDescriptor == null) {
          propertyDescriptor = new java.beans.PropertyDescriptor("Caption", beanClass, null, null);
          propertyDescriptor.setShortDescription("Caption with \"quotes\" and a back\\slash");
          propertyDescriptorsHashtable.put("Caption", propertyDescriptor);
        }
        java.lang.reflect.Method method = beanClass.getMethod("setCaption", new Class[] { String.class} );
        propertyDescriptor.setWriteMethod(method);
      }
      {
        java.beans.PropertyDescriptor propertyDescriptor = (java.beans.PropertyDescriptor)propertyDescriptorsHashtable.get("Enabled");
        if(propertyDescriptor == null) {
          propertyDescriptor = new java.beans.PropertyDescriptor("Enabled", beanClass, null, null);
          propertyDescriptor.setShortDescription("");
          propertyDescriptorsHashtable.put("Enabled", propertyDescriptor);
        }
        java.lang.reflect.Method method = beanClass.getMethod("tovu_isEnabled", new Class[] { } );
        propertyDescriptor.setReadMethod(method);
      }
      {
        java.beans.PropertyDescriptor propertyDescriptor = (java.beans.PropertyDescriptor)propertyDescriptorsHashtable.get("Enabled");
        if(propertyDescriptor == null) {
          propertyDescriptor = new java.beans.PropertyDescriptor("Enabled", beanClass, null, null);
          propertyDescriptor.setShortDescription("");
          propertyDescriptorsHashtable.put("Enabled", propertyDescriptor);
        }
        java.lang.reflect.Method method = beanClass.getMethod("tovu_setEnabled", new Class[] { boolean.class} );
        propertyDescriptor.setWriteMethod(method);
      }
      {
        java.beans.PropertyDescriptor propertyDescriptor = (java.beans.PropertyDescriptor)propertyDescriptorsHashtable.get("Labels");
        if(propertyDescriptor == null) {
          propertyDescriptor = new java.beans.PropertyDescriptor("Labels", beanClass, null, null);
          propertyDescriptor.setShortDescription("");
          propertyDescriptorsHashtable.put("Labels", propertyDescriptor);
        }
        java.lang.reflect.Method method = beanClass.getMethod("getLabels", new Class[] { } );
        propertyDescriptor.setReadMethod(method);
      }
      {
        java.beans.PropertyDescriptor propertyDescriptor = (java.beans.PropertyDescriptor)propertyDescriptorsHashtable.get("Picture");
        if(propertyDescriptor == null) {
          propertyDescriptor = new java.beans.PropertyDescriptor("Picture", beanClass, null, null);
          propertyDescriptor.setShortDescription("");
          propertyDescriptorsHashtable.put("Picture", propertyDescriptor);
        }
        java.lang.reflect.Method method = beanClass.getMethod("setPictureByRef", new Class[] { Object.class} );
        propertyDescriptor.setWriteMethod(method);
      }
      {
        java.beans.PropertyDescriptor propertyDescriptor = (java.beans.PropertyDescriptor)propertyDescriptorsHashtable.get("Name");
        if(propertyDescriptor == null) {
          propertyDescriptor = new java.beans.PropertyDescriptor("Name", beanClass, null, null);
          propertyDescriptor.setShortDescription("");
          propertyDescriptorsHashtable.put("Name", propertyDescriptor);
        }
        java.lang.reflect.Method method = beanClass.getMethod("tovu_getName", new Class[] { } );
        propertyDescriptor.setReadMethod(method);
      }
      {
        java.lang.reflect.Method method = beanClass.getMethod("refresh", new Class[] { } );
        java.beans.ParameterDescriptor paramDescs[] = new java.beans.ParameterDescriptor[0];
        java.beans.MethodDescriptor methodDescriptor = new java.beans.MethodDescriptor(method, paramDescs);
        methodDescriptor.setShortDescription("Redraws the gauge");
        methodDescriptorsVector.add(methodDescriptor);
      }
      {
        java.lang.reflect.Method method = beanClass.getMethod("measure", new Class[] { int.class, String.class} );
        java.beans.ParameterDescriptor paramDescs[] = new java.beans.ParameterDescriptor[3];
        paramDescs[0] = new java.beans.ParameterDescriptor();
        paramDescs[0].setName("from");
        paramDescs[0].setShortDescription("The from");
        paramDescs[1] = new java.beans.ParameterDescriptor();
        paramDescs[1].setName("lcid");
        paramDescs[1].setShortDescription("The lcid");
        paramDescs[2] = new java.beans.ParameterDescriptor();
        paramDescs[2].setName("unit");
        paramDescs[2].setShortDescription("The unit");
        java.beans.MethodDescriptor methodDescriptor = new java.beans.MethodDescriptor(method, paramDescs);
        methodDescriptor.setShortDescription("");
        methodDescriptorsVector.add(methodDescriptor);
      }
      {
        java.beans.PropertyDescriptor propertyDescriptor = (java.beans.PropertyDescriptor)propertyDescriptorsHashtable.get("Value");
        if(propertyDescriptor == null) {
          propertyDescriptor = new java.beans.PropertyDescriptor("Value", beanClass, null, null);
          propertyDescriptor.setShortDescription("");
          propertyDescriptorsHashtable.put("Value", propertyDescriptor);
        }
        java.lang.reflect.Method method = beanClass.getMethod("getValue", new Class[] { } );
        propertyDescriptor.setReadMethod(method);
      }
      {
        java.lang.reflect.Method method = beanClass.getMethod("setItemByRef", new Class[] { String.class, Object.class} );
        java.beans.ParameterDescriptor paramDescs[] = new java.beans.ParameterDescriptor[2];
        paramDescs[0] = new java.beans.ParameterDescriptor();
        paramDescs[0].setName("key");
        paramDescs[0].setShortDescription("The key");
        paramDescs[1] = new java.beans.ParameterDescriptor();
        paramDescs[1].setName("rhs2");
        paramDescs[1].setShortDescription("A reference to another Automation Object (IDispatch)");
        java.beans.MethodDescriptor methodDescriptor = new java.beans.MethodDescriptor(method, paramDescs);
        methodDescriptor.setShortDescription("");
        methodDescriptorsVector.add(methodDescriptor);
      }
      {
        java.lang.reflect.Method method = beanClass.getMethod("IScroll_getValue", new Class[] { } );
        java.beans.ParameterDescriptor paramDescs[] = new java.beans.ParameterDescriptor[0];
        java.beans.MethodDescriptor methodDescriptor = new java.beans.MethodDescriptor(method, paramDescs);
        methodDescriptor.setShortDescription("");
        methodDescriptorsVector.add(methodDescriptor);
      }
      eventSetDescriptors = (java.beans.EventSetDescriptor[])eventSetDescriptorsVector.toArray(new java.beans.EventSetDescriptor[0]);
      methodDescriptors = (java.beans.MethodDescriptor[])methodDescriptorsVector.toArray(new java.beans.MethodDescriptor[0]);
      propertyDescriptors = (java.beans.PropertyDescriptor[])propertyDescriptorsHashtable.values().toArray(new java.beans.PropertyDescriptor[0]);
    } catch(Throwable t) { t.printStackTrace(System.out); }
  }
}
