package cc.control;

/**
 * BeanInfo for COM Class 'CcBlank'. Generated 11/14/2023 10:13:20 PM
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
public class CcBlankBeanInfo extends java.beans.SimpleBeanInfo {

  public java.awt.Image getIcon(int iconKind) {
    switch(iconKind) {
      case ICON_COLOR_16x16: return loadImage("CcBlankIconColor16x16.gif");
      case ICON_COLOR_32x32: return loadImage("CcBlankIconColor32x32.gif");
      case ICON_MONO_16x16: return loadImage("CcBlankIconMono16x16.gif");
      case ICON_MONO_32x32: return loadImage("CcBlankIconMono32x32.gif");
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
		beanClass = Class.forName("cc.control.CcBlank", false, CcBlankBeanInfo.class.getClassLoader());
	} catch(Exception e){e.printStackTrace();}
    beanDescriptor = new java.beans.BeanDescriptor(beanClass);
    beanDescriptor.setName("CcBlank");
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
      eventSetDescriptors = (java.beans.EventSetDescriptor[])eventSetDescriptorsVector.toArray(new java.beans.EventSetDescriptor[0]);
      methodDescriptors = (java.beans.MethodDescriptor[])methodDescriptorsVector.toArray(new java.beans.MethodDescriptor[0]);
      propertyDescriptors = (java.beans.PropertyDescriptor[])propertyDescriptorsHashtable.values().toArray(new java.beans.PropertyDescriptor[0]);
    } catch(Throwable t) { t.printStackTrace(System.out); }
  }
}
