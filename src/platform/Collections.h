// The framework's collections: CObject, the string-keyed hash maps (with the framework's
// iteration order, which generated output depends on), and thin array and list wrappers.
#pragma once

#include "CString.h"

#include <list>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

// Base class of the model objects; nothing but a virtual destructor.
class CObject
{
public:
    virtual ~CObject() = default;
};

// An iteration position: an opaque pointer, null at the end.
struct __POSITION {
};
using POSITION = __POSITION*;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1))

// String-keyed hash map with the framework's iteration order: 17 buckets; a key's hash starts
// at 2166136261 and, for every stride-th byte from the first (stride = length / 10 + 1), is
// multiplied by 16777619 and XORed with the byte taken as signed, modulo 2^32; iteration runs
// through buckets 0 to 16 and, within a bucket, from the newest key to the oldest. Keys are
// found through an index beside the buckets, so that large maps stay quick.
template <class VALUE>
class CMapStringTo
{
public:
    // The block size is accepted for compatibility; allocation is per entry.
    explicit CMapStringTo(int blockSize = 10) { (void)blockSize; }
    CMapStringTo(const CMapStringTo&) = delete;
    CMapStringTo& operator=(const CMapStringTo&) = delete;
    ~CMapStringTo() { RemoveAll(); }

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    BOOL Lookup(const char* key, VALUE& value) const
    {
        const Assoc* a = Find(key);
        if (!a)
            return FALSE;
        value = a->value;
        return TRUE;
    }
    // Inserts an entry with a default value when the key is absent.
    VALUE& operator[](const char* key)
    {
        Assoc* a = Find(key);
        if (!a) {
            unsigned bucket = HashKey(key) % kBuckets;
            a = new Assoc{m_buckets[bucket], CString(key), VALUE()};
            m_buckets[bucket] = a;
            m_index.emplace(std::string_view(a->key.str()), a);
            ++m_count;
        }
        return a->value;
    }
    void SetAt(const char* key, const VALUE& value) { (*this)[key] = value; }
    BOOL RemoveKey(const char* key)
    {
        Assoc** link = &m_buckets[HashKey(key) % kBuckets];
        for (; *link; link = &(*link)->next) {
            if ((*link)->key == key) {
                Assoc* dead = *link;
                *link = dead->next;
                m_index.erase(std::string_view(dead->key.str()));
                delete dead;
                --m_count;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll()
    {
        for (Assoc*& head : m_buckets) {
            while (head) {
                Assoc* next = head->next;
                delete head;
                head = next;
            }
        }
        m_index.clear();
        m_count = 0;
    }

    POSITION GetStartPosition() const { return m_count ? BEFORE_START_POSITION : nullptr; }
    // Gives the entry at pos and moves pos to the next one (null after the last).
    void GetNextAssoc(POSITION& pos, CString& key, VALUE& value) const
    {
        const Assoc* a = reinterpret_cast<const Assoc*>(pos);
        if (pos == BEFORE_START_POSITION)
            a = FirstFrom(0);
        key = a->key;
        value = a->value;
        const Assoc* next = a->next ? a->next : FirstFrom(HashKey(a->key) % kBuckets + 1);
        pos = reinterpret_cast<POSITION>(const_cast<Assoc*>(next));
    }

    static unsigned HashKey(const char* key)
    {
        std::string_view k(key ? key : "");
        std::uint32_t hash = 2166136261u;
        std::size_t stride = k.size() / 10 + 1;
        for (std::size_t i = 0; i < k.size(); i += stride)
            hash = (hash * 16777619u)
                   ^ static_cast<std::uint32_t>(static_cast<int>(static_cast<signed char>(k[i])));
        return hash;
    }

private:
    static constexpr unsigned kBuckets = 17;
    struct Assoc {
        Assoc* next;
        CString key;
        VALUE value;
    };
    Assoc* Find(const char* key) const
    {
        const auto found = m_index.find(std::string_view(key ? key : ""));
        return found != m_index.end() ? found->second : nullptr;
    }
    const Assoc* FirstFrom(unsigned bucket) const
    {
        for (; bucket < kBuckets; ++bucket)
            if (m_buckets[bucket])
                return m_buckets[bucket];
        return nullptr;
    }

    Assoc* m_buckets[kBuckets] = {};
    std::unordered_map<std::string_view, Assoc*> m_index;  // views of the entries' keys
    int m_count = 0;
};

class CMapStringToString : public CMapStringTo<CString>
{
public:
    using CMapStringTo::CMapStringTo;
};
class CMapStringToOb : public CMapStringTo<CObject*>
{
public:
    using CMapStringTo::CMapStringTo;
};
class CMapStringToPtr : public CMapStringTo<void*>
{
public:
    using CMapStringTo::CMapStringTo;
};

// Index-based arrays.
template <class T>
class CArrayOf
{
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    void SetSize(int size) { m_items.resize(size > 0 ? size : 0); }
    const T& GetAt(int i) const { return m_items.at(i); }
    void SetAt(int i, const T& v) { m_items.at(i) = v; }
    void SetAtGrow(int i, const T& v)
    {
        if (i >= GetSize())
            m_items.resize(i + 1);
        m_items.at(i) = v;
    }
    const T& operator[](int i) const { return m_items.at(i); }
    T& operator[](int i) { return m_items.at(i); }
    int Add(const T& v)
    {
        m_items.push_back(v);
        return GetSize() - 1;
    }
    void InsertAt(int i, const T& v, int count = 1) { m_items.insert(m_items.begin() + i, count, v); }
    void RemoveAt(int i, int count = 1) { m_items.erase(m_items.begin() + i, m_items.begin() + i + count); }
    void RemoveAll() { m_items.clear(); }
    T* GetData() { return m_items.data(); }

    typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<T> m_items;
};

class CStringArray : public CArrayOf<CString>
{
};
class CObArray : public CArrayOf<CObject*>
{
};
class CPtrArray : public CArrayOf<void*>
{
};

// Doubly linked lists with POSITION iteration.
template <class T>
class CListOf
{
public:
    // The nodes are made blockSize at a time, and a removed node is used again.
    explicit CListOf(int blockSize = 10) : m_blockSize(blockSize > 0 ? blockSize : 1) {}
    CListOf(const CListOf&) = delete;
    CListOf& operator=(const CListOf&) = delete;
    ~CListOf() { RemoveAll(); }

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    POSITION AddTail(const T& v) { return Link(NewNode(v, m_tail, nullptr)); }
    POSITION AddHead(const T& v) { return Link(NewNode(v, nullptr, m_head)); }
    T RemoveTail()
    {
        T v = m_tail->value;
        RemoveAt(Pos(m_tail));
        return v;
    }
    T& GetHead() { return m_head->value; }
    POSITION GetHeadPosition() const { return Pos(m_head); }
    T& GetNext(POSITION& pos) const
    {
        Node* n = N(pos);
        pos = Pos(n->next);
        return n->value;
    }
    T& GetAt(POSITION pos) const { return N(pos)->value; }
    void SetAt(POSITION pos, const T& v) { N(pos)->value = v; }
    POSITION InsertBefore(POSITION pos, const T& v)
    {
        if (!pos)
            return AddHead(v);
        Node* at = N(pos);
        Node* n = NewNode(v, at->prev, at);
        (at->prev ? at->prev->next : m_head) = n;
        at->prev = n;
        ++m_count;
        return Pos(n);
    }
    POSITION InsertAfter(POSITION pos, const T& v)
    {
        if (!pos)
            return AddTail(v);
        Node* at = N(pos);
        Node* n = NewNode(v, at, at->next);
        (at->next ? at->next->prev : m_tail) = n;
        at->next = n;
        ++m_count;
        return Pos(n);
    }
    void RemoveAt(POSITION pos)
    {
        Node* n = N(pos);
        (n->prev ? n->prev->next : m_head) = n->next;
        (n->next ? n->next->prev : m_tail) = n->prev;
        FreeNode(n);
        --m_count;
    }
    void RemoveAll()
    {
        while (m_head) {
            Node* next = m_head->next;
            m_head->~Node();
            m_head = next;
        }
        m_tail = nullptr;
        m_count = 0;
        m_free = nullptr;
        while (m_blocks) {
            Slot* next = m_blocks->free;
            delete[] m_blocks;
            m_blocks = next;
        }
    }
    POSITION Find(const T& v, POSITION after = nullptr) const
    {
        for (Node* n = after ? N(after)->next : m_head; n; n = n->next)
            if (n->value == v)
                return Pos(n);
        return nullptr;
    }

private:
    struct Node {
        T value;
        Node* prev;
        Node* next;
    };
    // A block's first slot links it to the block made before; the others hold nodes, or link
    // the free ones.
    union Slot {
        Slot() {}
        ~Slot() {}
        Slot* free;
        Node node;
    };
    Node* NewNode(const T& v, Node* prev, Node* next)
    {
        if (!m_free) {
            Slot* block = new Slot[static_cast<size_t>(m_blockSize) + 1];
            block[0].free = m_blocks;
            m_blocks = block;
            for (int i = m_blockSize; i >= 1; --i) {
                block[i].free = m_free;
                m_free = &block[i];
            }
        }
        Slot* slot = m_free;
        Slot* const nextFree = slot->free;
        Node* n = new (&slot->node) Node{v, prev, next};
        m_free = nextFree;
        return n;
    }
    void FreeNode(Node* n)
    {
        n->~Node();
        Slot* slot = reinterpret_cast<Slot*>(n);
        slot->free = m_free;
        m_free = slot;
    }
    static Node* N(POSITION p) { return reinterpret_cast<Node*>(p); }
    static POSITION Pos(Node* n) { return reinterpret_cast<POSITION>(n); }
    POSITION Link(Node* n)
    {
        (n->prev ? n->prev->next : m_head) = n;
        (n->next ? n->next->prev : m_tail) = n;
        ++m_count;
        return Pos(n);
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
    int m_blockSize;
    Slot* m_free = nullptr;
    Slot* m_blocks = nullptr;
};

class CStringList : public CListOf<CString>
{
public:
    using CListOf::CListOf;
};
class CObList : public CListOf<CObject*>
{
public:
    using CListOf::CListOf;
};
