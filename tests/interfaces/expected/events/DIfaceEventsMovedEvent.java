package iface.events;

import com.tovu.plenar.interop.*;

/**
 * Event Class 'DIfaceEventsMovedEvent'. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@<P>'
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
public class DIfaceEventsMovedEvent extends java.util.EventObject {
  public DIfaceEventsMovedEvent(Object source) { super(source); }
  public void init(int x, int y) {
    this.x = x;
    this.y = y;
  }

  int x;
  public final int getX() { return x; }
  int y;
  public final int getY() { return y; }
}