#include "ClashRules.h"

#include "OptionState.h"

#include <iterator>
#include <string_view>
#include <unordered_set>

namespace {

const char* const kReservedJavaNames[] = {
    "clone",
    "equals",
    "finalize",
    "getClass",
    "hashCode",
    "notify",
    "notifyAll",
    "toString",
    "wait",
    "invoke",
    "release",
    "abstract",
    "boolean",
    "break",
    "byte",
    "case",
    "catch",
    "char",
    "class",
    "const",
    "continue",
    "default",
    "do",
    "double",
    "else",
    "extends",
    "final",
    "finally",
    "float",
    "for",
    "goto",
    "if",
    "implements",
    "import",
    "instanceof",
    "int",
    "interface",
    "long",
    "native",
    "new",
    "package",
    "private",
    "protected",
    "public",
    "return",
    "short",
    "static",
    "super",
    "switch",
    "synchronized",
    "this",
    "throw",
    "throws",
    "transient",
    "try",
    "void",
    "volatile",
    "while",
    "getPropertyByName",
    "getPondrelDispatch",
    "getSource",
    "Boolean",
    "Byte",
    "Character",
    "Class",
    "ClassLoader",
    "Compiler",
    "Double",
    "Float",
    "Integer",
    "Long",
    "Math",
    "Number",
    "Object",
    "Runtime",
    "SecurityManager",
    "Short",
    "String",
    "StringBuffer",
    "System",
    "Thread",
    "ThreadGroup",
    "Throwable",
    "Void",
    "assert",
};

// Words the Java language reserves that the list above leaves out (literals, later keywords
// and "_"); a name equal to one of them would not compile either. Then the classes that
// generated code names without their package (java.lang's Exception and RuntimeException, the
// runtime's Variant, AuthInfo and ObjectWrapper): a type of that name in a generated package
// would stand in their place.
const char* const kFurtherJavaWords[] = {"enum",    "strictfp", "true",         "false",
                                         "null",    "_",        "Exception",    "RuntimeException",
                                         "Variant", "AuthInfo", "ObjectWrapper"};

// "move" stands twice; the list is kept as it is.
const char* const kAwtComponentNames[] = {
    "bounds",
    "contains",
    "disable",
    "enable",
    "getBackground",
    "getBounds",
    "getColorModel",
    "getCursor",
    "getDropTarget",
    "getFont",
    "getForeground",
    "getGraphics",
    "getHeight",
    "getInputContext",
    "getLocale",
    "getLocation",
    "getLocationOnScreen",
    "getMaximumSize",
    "getMinimumSize",
    "getName",
    "getParent",
    "getPeer",
    "getPreferredSize",
    "getSize",
    "getToolkit",
    "getTreeLock",
    "getWidth",
    "getX",
    "getY",
    "hasFocus",
    "hide",
    "invalidate",
    "isDisplayable",
    "isDoubleBuffered",
    "isEnabled",
    "isFocusTraversable",
    "isLightweight",
    "isOpaque",
    "isShowing",
    "isValid",
    "isVisible",
    "layout",
    "list",
    "location",
    "minimumSize",
    "move",
    "nextFocus",
    "paramString",
    "preferredSize",
    "removeNotify",
    "repaint",
    "requestFocus",
    "resize",
    "move",
    "setEnabled",
    "setName",
    "setSize",
    "setVisible",
    "setWidth",
    "setX",
    "setY",
    "show",
    "size",
    "transferFocus",
    "validate",
};

using NameSet = std::unordered_set<std::string_view>;

template <size_t N>
NameSet MakeNameSet(const char* const (&names)[N])
{
    return NameSet(std::begin(names), std::end(names));
}

// Each set is built at its first use; a name is looked up by hash, not by walking the list.
const NameSet& ReservedJavaNames()
{
    static const NameSet set = MakeNameSet(kReservedJavaNames);
    return set;
}

const NameSet& FurtherJavaWords()
{
    static const NameSet set = MakeNameSet(kFurtherJavaWords);
    return set;
}

const NameSet& AwtComponentNames()
{
    static const NameSet set = MakeNameSet(kAwtComponentNames);
    return set;
}

}  // namespace

void AvoidJavaNameClash(CString& name)
{
    if (ReservedJavaNames().contains(name.str()) || FurtherJavaWords().contains(name.str()))
        name = g_strClashPrefix + name;

    // Names that end like the generated proxy classes.
    if (name.Right(5) == "Proxy")
        name = name + g_strClashPrefix;
}

void AvoidAwtNameClash(CString& name)
{
    if (AwtComponentNames().contains(name.str()))
        name = g_strClashPrefix + name;
}
