#!/usr/bin/env python3
"""Writes the IDL of synthetic type libraries for the generation benchmark.

   generate_synthetic.py COUNT DIR

COUNT interfaces, spread over DIR/synthetic_K.idl (K = 1, 2, ...) of at most 375 interfaces
each (about 480 types): widl fails on libraries of more than about 500 types. Prints the
written files, one a line. The interfaces come in the mix that real component libraries show: dual interfaces with
properties, methods, out and retval parameters, optional and default parameters, references
to other interfaces, enumerations and records; every fifth one a pure dispinterface; every
tenth one a coclass with a source dispinterface. Compiled by widl with the fixtures'
base.idl on the include path and stdole2.tlb on the library path."""
import os
import sys
import uuid as _uuid

PART_SIZE = 375
NAMESPACE = _uuid.UUID("5b0e7a10-0000-4a00-9000-000000000000")


def uuid(kind, n, part=0):
    # Fixed, but spread like the generated GUIDs of real libraries (sequential GUIDs would
    # all share one bucket of the type registries' hash, which samples every fourth byte).
    return str(_uuid.uuid5(NAMESPACE, "%d/%d/%d" % (kind, part, n)))


def dual(n, part, first, enums, records):
    enum = "BenchEnum%d" % (n % enums)
    record = "BenchRecord%d" % (n % records)
    # References stay shallow (widl follows them recursively): the first interface of each
    # group of fifty.
    group = max(first, n - n % 50)
    other = "IBench%d" % group if group != n else "IDispatch"
    return """
  [object, uuid(%(uuid)s), dual, oleautomation, helpstring("Synthetic interface %(n)d")]
  interface IBench%(n)d : IDispatch
  {
    [propget, id(1), helpstring("The name")] HRESULT Name([out, retval] BSTR* value);
    [propput, id(1)] HRESULT Name([in] BSTR value);
    [propget, id(2)] HRESULT Count([out, retval] long* value);
    [propget, id(3)] HRESULT Enabled([out, retval] VARIANT_BOOL* value);
    [propput, id(3)] HRESULT Enabled([in] VARIANT_BOOL value);
    [propget, id(4)] HRESULT Kind([out, retval] %(enum)s* value);
    [propget, id(5)] HRESULT Other([out, retval] %(other)s** value);
    [id(6)] HRESULT Add([in] BSTR name, [in] double weight, [in, optional] VARIANT tag,
                        [out, retval] long* index);
    [id(7)] HRESULT Find([in] BSTR name, [out] long* index, [out, retval] VARIANT_BOOL* found);
    [id(8)] HRESULT Move([in] long x, [in] long y, [in, defaultvalue(0)] long flags);
    [id(9)] HRESULT Item([in] VARIANT index, [out, retval] IDispatch** item);
    [id(10)] HRESULT Values([out, retval] SAFEARRAY(VARIANT)* values);
    [id(11)] HRESULT Bounds([out] %(record)s* bounds);
    [id(12)] HRESULT Refresh();
  };
""" % {"uuid": uuid(1, n, part), "n": n, "enum": enum, "other": other, "record": record}


def dispinterface(n, part):
    return """
  [uuid(%(uuid)s), helpstring("Synthetic dispinterface %(n)d")]
  dispinterface DBench%(n)d
  {
  properties:
    [id(1)] BSTR Caption;
    [id(2)] long Width;
    [id(3)] VARIANT Tag;
  methods:
    [id(4)] void Show([in] VARIANT_BOOL modal);
    [id(5)] BSTR Describe([in] long detail, [in, optional] VARIANT format);
    [id(6)] IDispatch* Parent();
  };
""" % {"uuid": uuid(2, n, part), "n": n}


def events_and_coclass(n, part):
    return """
  [uuid(%(events)s), helpstring("Events of synthetic component %(n)d")]
  dispinterface DBenchEvents%(n)d
  {
  properties:
  methods:
    [id(1)] void Changed([in] BSTR name, [in] long index);
    [id(2)] void Closing([in, out] VARIANT_BOOL* cancel);
  };

  [uuid(%(coclass)s), helpstring("Synthetic component %(n)d")]
  coclass Bench%(n)d
  {
    [default] interface IBench%(n)d;
    [default, source] dispinterface DBenchEvents%(n)d;
  };
""" % {"events": uuid(3, n, part), "coclass": uuid(4, n, part), "n": n}


def library(part, first, count):
    """The IDL of one library with the interfaces first .. first + count - 1."""
    enums = max(1, count // 20)
    records = max(1, count // 40)
    out = ["""/* Synthetic library %d of the generation benchmark: %d interfaces. */
import "base.idl";
[uuid(%s), version(1.0), helpstring("Generation benchmark library %d")]
library BenchSynthetic%d
{
  importlib("stdole2.tlb");
""" % (part, count, uuid(0, 0, part), part, part)]
    for e in range(enums):
        out.append("""
  typedef [uuid(%s)] enum BenchEnum%d {
    be%dFirst = 0, be%dSecond = 1, be%dThird = 2
  } BenchEnum%d;
""" % (uuid(5, e, part), e, e, e, e, e))
    for r in range(records):
        out.append("""
  typedef [uuid(%s)] struct BenchRecord%d {
    long left; long top; double scale; BSTR label;
  } BenchRecord%d;
""" % (uuid(6, r, part), r, r))
    for n in range(first, first + count):
        out.append(dispinterface(n, part) if n % 5 == 4 else dual(n, part, first, enums, records))
        if n % 10 == 0:
            out.append(events_and_coclass(n, part))
    out.append("};\n")
    return "".join(out)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: generate_synthetic.py COUNT DIR")
    count, folder = int(sys.argv[1]), sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    part, first = 1, 0
    while first < count:
        size = min(PART_SIZE, count - first)
        path = os.path.join(folder, "synthetic_%d.idl" % part)
        with open(path, "w") as idl:
            idl.write(library(part, first, size))
        print(path)
        part, first = part + 1, first + size


if __name__ == "__main__":
    main()
