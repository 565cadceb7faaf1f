// The parameters of a member, by number. Most members have none or one: this array holds one in
// place and takes a heap block only for two or more, so that a member takes little memory.
// Positions out of range throw std::out_of_range.
#pragma once

class CParameter;

class ParamArray
{
public:
    ParamArray() = default;
    ~ParamArray();
    ParamArray(const ParamArray&) = delete;
    ParamArray& operator=(const ParamArray&) = delete;

    int GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    CParameter* GetAt(int index) const { return Items()[Checked(index)]; }
    CParameter* operator[](int index) const { return GetAt(index); }
    void SetAt(int index, CParameter* param) { Items()[Checked(index)] = param; }
    // New positions hold null.
    void SetSize(int size);
    int Add(CParameter* param);
    // The later parameters move up one place.
    void RemoveAt(int index);
    void RemoveAll();

private:
    bool InPlace() const { return m_nCapacity <= 1; }
    CParameter* const* Items() const { return InPlace() ? &m_pOne : m_pMany; }
    CParameter** Items() { return InPlace() ? &m_pOne : m_pMany; }
    int Checked(int index) const
    {
        if (index < 0 || index >= m_nCount)
            OutOfRange();
        return index;
    }
    [[noreturn]] static void OutOfRange();
    // Space for at least size parameters.
    void Reserve(int size);
    // Back in place once at most one is left.
    void Shrink();

    union {
        CParameter* m_pOne = nullptr;
        CParameter** m_pMany;
    };
    int m_nCount = 0;
    int m_nCapacity = 1;
};
