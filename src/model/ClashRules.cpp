#include "ClashRules.h"

#include "OptionState.h"

#include <array>
#include <cstdint>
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

// For each first byte, the lengths (below 32) of the words of both sets above that start with
// it: a name that fits none of them needs no look-up.
const std::array<std::uint32_t, 256>& ClashWordShapes()
{
    static const auto shapes = [] {
        std::array<std::uint32_t, 256> lengths{};
        const auto add = [&lengths](std::string_view word) {
            lengths[static_cast<unsigned char>(word[0])] |= std::uint32_t{1} << word.size();
        };
        for (const char* word : kReservedJavaNames)
            add(word);
        for (const char* word : kFurtherJavaWords)
            add(word);
        return lengths;
    }();
    return shapes;
}

bool MayBeClashWord(std::string_view name)
{
    return !name.empty() && name.size() < 32
           && (ClashWordShapes()[static_cast<unsigned char>(name[0])] & (std::uint32_t{1} << name.size()))
                  != 0;
}

bool IsJavaWord(std::string_view name)
{
    return MayBeClashWord(name) && (ReservedJavaNames().contains(name) || FurtherJavaWords().contains(name));
}

// Names that end like the generated proxy classes.
bool EndsLikeProxy(std::string_view name)
{
    return name.ends_with("Proxy");
}

}  // namespace

void AvoidJavaNameClash(CString& name)
{
    if (IsJavaWord(name.str()))
        name = g_strClashPrefix + name;
    if (EndsLikeProxy(name.str()))
        name = name + g_strClashPrefix;
}

bool ClashesWithJava(std::string_view name)
{
    // A word with the prefix in front ends like a proxy only when the word does: no word is the
    // end of "Proxy".
    return IsJavaWord(name) || EndsLikeProxy(name);
}

void AvoidAwtNameClash(CString& name)
{
    if (AwtComponentNames().contains(name.str()))
        name = g_strClashPrefix + name;
}
