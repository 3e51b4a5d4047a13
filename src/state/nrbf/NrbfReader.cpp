#include "state/nrbf/NrbfReader.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include "platform/Compat.h"  // bit_cast

#include "platform/Utf8.h"
#include "state/nrbf/ClassSchema.h"
#include "state/nrbf/NrbfDirectReader.h"
#include "state/nrbf/NrbfError.h"

namespace nrbf {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

namespace {

// More members than any saved record has, with room for fields of older or newer versions.
constexpr int32_t kMaxMembers = 256;
constexpr size_t kExpansionSlack = NrbfReader::kExpansionSlack;

const ClassSchema* KnownClass(std::string_view name) {
    static const ClassSchema* const all[] = {
        &ClassSchema::Of<GeneralData>(), &ClassSchema::Of<MyAssetData>(), &ClassSchema::Of<CompanyData>(),
        &ClassSchema::Of<RentData>(),    &ClassSchema::Of<ItemData>(),    &ClassSchema::Of<PlayData>(),
        &ClassSchema::Of<EventData>(),   &ClassSchema::Of<BankData>(),    &ClassSchema::Of<CompensationData>(),
        &ClassSchema::Of<DriverData>(),  &ClassSchema::Of<SettingData>(), &ClassSchema::Of<LevelData>(),
        &ClassSchema::Of<LineData>(),    &ClassSchema::Of<EntireData>(),
    };
    static_assert(std::size(all) > 0);
    for (const ClassSchema* s : all)
        if (s->name == name) return s;
    return nullptr;
}

bool ValidPrimitive(uint8_t t) { return t >= 1 && t <= 16 && t != 4; }

std::string PrimitiveName(PrimitiveType t) {
    static const char* const names[] = {"?",        "Boolean",  "Byte",   "Char",   "?",     "Decimal",
                                        "Double",   "Int16",    "Int32",  "Int64",  "SByte", "Single",
                                        "TimeSpan", "DateTime", "UInt16", "UInt32", "UInt64"};
    auto i = static_cast<size_t>(t);
    return i < std::size(names) ? names[i] : "?";
}

std::string TypeName(const MemberType& t) {
    switch (t.binary) {
        case BinaryType::Primitive: return PrimitiveName(t.primitive);
        case BinaryType::String: return "String";
        case BinaryType::Object: return "Object";
        case BinaryType::SystemClass: return "system class " + std::string(t.className);
        case BinaryType::Class: return "class " + std::string(t.className) + (t.classArray ? "[]" : "");
        case BinaryType::ObjectArray: return "Object[]";
        case BinaryType::StringArray: return "String[]";
        case BinaryType::PrimitiveArray: return PrimitiveName(t.primitive) + "[]";
    }
    return "?";
}

bool SameType(const MemberType& a, const MemberType& b) {
    return a.binary == b.binary && a.primitive == b.primitive && a.className == b.className &&
           a.classArray == b.classArray;
}

const char* RecordName(uint8_t t) {
    static const char* const names[] = {"SerializedStreamHeader",
                                        "ClassWithId",
                                        "SystemClassWithMembers",
                                        "ClassWithMembers",
                                        "SystemClassWithMembersAndTypes",
                                        "ClassWithMembersAndTypes",
                                        "BinaryObjectString",
                                        "BinaryArray",
                                        "MemberPrimitiveTyped",
                                        "MemberReference",
                                        "ObjectNull",
                                        "MessageEnd",
                                        "BinaryLibrary",
                                        "ObjectNullMultiple256",
                                        "ObjectNullMultiple",
                                        "ArraySinglePrimitive",
                                        "ArraySingleObject",
                                        "ArraySingleString"};
    return t < std::size(names) ? names[t] : nullptr;
}

enum class ObjKind : uint8_t { Class, String, PrimitiveArray, StringArray, ClassArray };

const char* KindName(ObjKind k) {
    switch (k) {
        case ObjKind::Class: return "a class record";
        case ObjKind::String: return "a text";
        case ObjKind::PrimitiveArray: return "a primitive array";
        case ObjKind::StringArray: return "a text array";
        case ObjKind::ClassArray: return "a record array";
    }
    return "?";
}

// One member value or array element as the stream gave it.
struct Value {
    enum class Tag : uint8_t { Null, Prim, Ref, NullRun };
    Tag tag = Tag::Null;
    uint64_t bits = 0;  // the primitive's bytes, the referenced id, or the number of nulls
    int32_t ref() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
};

// The member layout of a class as one stream describes it, matched to the known record.
struct ClassMeta {
    static constexpr size_t kMaxFields = 16;  // more than any record has
    const ClassSchema* schema = nullptr;
    uint32_t firstType = 0;  // the stream members' types, in the parser's memberTypes_
    uint32_t count = 0;
    std::array<int16_t, kMaxFields> memberOfField{};  // per known field: its stream member, or -1
};

struct Obj {
    int32_t id = 0;
    ObjKind kind = ObjKind::Class;
    PrimitiveType prim = PrimitiveType::None;   // primitive arrays
    const ClassSchema* elementClass = nullptr;  // record arrays
    uint32_t meta = 0;                          // class records
    uint32_t first = 0;                         // class: first member value; text, primitive array: byte offset;
                                                // text and record arrays: index of the element list
    uint32_t length = 0;                        // text: bytes; arrays: elements; class: members
};

// First pass: reads every record of the stream into a flat table of objects, checking the
// framing, the class layouts against the known records and each slot's record kinds.
class Parser {
public:
    // Starts over on a new stream. The tables keep their memory from one read to the next (a
    // save is read several times a session), unless a big stream made them much larger.
    void Reset(std::string_view data) {
        begin_ = p_ = reinterpret_cast<const uint8_t*>(data.data());
        end_ = begin_ + data.size();
        rootId = 0;
        lastLibrary_ = 0;
        if (objs_.capacity() > (size_t{1} << 16)) *this = Parser();
        objs_.clear();
        metas_.clear();
        memberTypes_.clear();
        members_.clear();
        for (size_t i = 0; i < elementLists_; ++i) elements_[i].clear();
        elementLists_ = 0;
        stack_.clear();
        index_.clear();
        memberLibraries_.clear();
        // Writers number objects from 1 up, about one id for every few bytes; those small ids
        // are looked up in a plain table, any others in a map.
        dense_.assign(std::min<size_t>(data.size() / 4 + 16, size_t{1} << 16), kNone);
    }

    void Run() {
        Header();
        for (;;) {
            if (stack_.empty()) {
                const uint8_t t = NextRecord();
                if (t == static_cast<uint8_t>(RecordType::MessageEnd)) break;
                switch (static_cast<RecordType>(t)) {
                    case RecordType::ClassWithMembersAndTypes:
                    case RecordType::ClassWithId:
                    case RecordType::BinaryObjectString:
                    case RecordType::ArraySinglePrimitive:
                    case RecordType::ArraySingleString:
                    case RecordType::BinaryArray: ReadObject(t); break;
                    default: Fail(std::string("a ") + Describe(t) + " record cannot stand outside an object");
                }
                continue;
            }
            const size_t frame = stack_.size() - 1;
            if (stack_[frame].next == stack_[frame].count) {
                stack_.pop_back();
                continue;
            }
            if (objs_[stack_[frame].obj].kind == ObjKind::Class) ReadMember(frame);
            else ReadElement(frame);
        }
        if (p_ != end_) Fail("data after the end of the stream");
        Finish();
    }

    std::string_view Bytes(uint32_t offset, uint32_t n) const {
        return {reinterpret_cast<const char*>(begin_) + offset, n};
    }
    const Obj* Find(int32_t id) const {
        const uint32_t i = Lookup(id);
        return i == kNone || i == kLibrary ? nullptr : &objs_[i];
    }
    uint32_t IndexOf(const Obj& o) const { return static_cast<uint32_t>(&o - objs_.data()); }
    size_t ObjectCount() const { return objs_.size(); }

    int32_t rootId = 0;
    std::vector<Obj> objs_;
    std::vector<ClassMeta> metas_;
    std::vector<MemberType> memberTypes_;
    std::vector<Value> members_;
    std::vector<std::vector<Value>> elements_;  // the first elementLists_ are this stream's
    size_t elementLists_ = 0;

private:
    static constexpr uint32_t kLibrary = UINT32_MAX;
    static constexpr uint32_t kNone = UINT32_MAX - 1;

    // What an id names: an object's index, kLibrary, or kNone.
    uint32_t Lookup(int32_t id) const {
        if (id > 0 && static_cast<size_t>(id) < dense_.size()) return dense_[static_cast<size_t>(id)];
        auto it = index_.find(id);
        return it == index_.end() ? kNone : it->second;
    }

    struct Frame {
        uint32_t obj;
        uint32_t next;
        uint32_t count;
    };

    [[noreturn, gnu::cold, gnu::noinline]] void Fail(const std::string& why) const {
        throw NrbfError(why + " (at byte " + std::to_string(p_ - begin_) + ")");
    }
    static std::string Describe(uint8_t t) {
        const char* n = RecordName(t);
        return n ? n : "record of unknown type " + std::to_string(t);
    }

    size_t Left() const { return static_cast<size_t>(end_ - p_); }
    void Need(size_t n) const {
        if (Left() < n) Fail("the stream ends in the middle of a record");
    }
    uint8_t U8() {
        Need(1);
        return *p_++;
    }
    int32_t I32() {
        Need(4);
        int32_t v;
        std::memcpy(&v, p_, 4);
        p_ += 4;
        return v;
    }
    uint64_t Bits(size_t n) {
        Need(n);
        uint64_t v = 0;
        std::memcpy(&v, p_, n);
        p_ += n;
        return v;
    }
    int32_t Count(const char* what) {
        int32_t n = I32();
        if (n < 0) Fail(std::string("negative ") + what);
        return n;
    }
    std::string_view Text() {
        uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            if (shift == 35) Fail("text length runs past five bytes");
            uint8_t b = U8();
            if (shift == 28 && (b & 0x78)) Fail("text length out of range");
            n |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (n > Left()) Fail("text of " + std::to_string(n) + " bytes, longer than the data left");
        std::string_view s(reinterpret_cast<const char*>(p_), n);
        if (!engine::ValidUtf8(s)) Fail("text is not valid UTF-8");
        p_ += n;
        return s;
    }

    void Header() {
        if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail("not a serialized object stream (no header record)");
        rootId = I32();
        I32();  // header id: BinaryFormatter writes -1, remoting other values
        int32_t major = I32(), minor = I32();
        if (major != 1 || minor != 0)
            Fail("stream version " + std::to_string(major) + "." + std::to_string(minor) + " (expected 1.0)");
        if (rootId == 0) Fail("root id 0");
    }

    // The next record type, after any library records (which may precede any record).
    uint8_t NextRecord() {
        for (;;) {
            uint8_t t = U8();
            if (t != static_cast<uint8_t>(RecordType::BinaryLibrary)) return t;
            int32_t id = I32();
            Text();  // any library name is accepted
            Define(id, kLibrary);
            lastLibrary_ = id;
        }
    }

    void Define(int32_t id, uint32_t what) {
        if (id == 0) Fail("id 0");
        if (Lookup(id) != kNone) Fail("id " + std::to_string(id) + " defined twice");
        if (id > 0 && static_cast<size_t>(id) < dense_.size()) dense_[static_cast<size_t>(id)] = what;
        else index_.emplace(id, what);
    }

    uint32_t AddObject(const Obj& o) {
        const auto i = static_cast<uint32_t>(objs_.size());
        Define(o.id, i);
        objs_.push_back(o);
        return i;
    }

    uint64_t Primitive(PrimitiveType t) {
        switch (t) {
            case PrimitiveType::Boolean: {
                uint8_t b = U8();
                if (b > 1) Fail("boolean value " + std::to_string(b));
                return b;
            }
            case PrimitiveType::DateTime: {
                uint64_t v = Bits(8);
                if ((v & kDateTimeTicksMask) > static_cast<uint64_t>(DateTime::kMaxTicks))
                    Fail("date-time out of range");
                return v;
            }
            case PrimitiveType::Char: {
                Need(1);
                const uint8_t lead = *p_;
                const size_t n = engine::Utf8LeadLength(lead);
                Need(n);
                if (!engine::ValidUtf8({reinterpret_cast<const char*>(p_), n})) Fail("char is not valid UTF-8");
                p_ += n;
                return 0;
            }
            case PrimitiveType::Decimal: Text(); return 0;
            default: {
                int size = PrimitiveSize(t);
                if (size == 0) Fail("primitive of type " + std::to_string(static_cast<int>(t)));
                return Bits(static_cast<size_t>(size));
            }
        }
    }

    // Member types as the class record lists them.
    MemberType ReadMemberInfo(BinaryType b) {
        MemberType t;
        t.binary = b;
        switch (b) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                uint8_t p = U8();
                if (!ValidPrimitive(p)) Fail("primitive type " + std::to_string(p));
                t.primitive = static_cast<PrimitiveType>(p);
                break;
            }
            case BinaryType::SystemClass: t.className = Text(); break;
            case BinaryType::Class: {
                std::string_view name = Text();
                if (name.size() > 2 && name.substr(name.size() - 2) == "[]") {
                    t.classArray = true;
                    name.remove_suffix(2);
                }
                t.className = name;
                memberLibraries_.push_back(I32());
                break;
            }
            default: break;
        }
        return t;
    }

    uint32_t ReadClassWithMembersAndTypes() {
        Obj o;
        o.id = I32();
        const std::string_view name = Text();
        ClassMeta meta;
        meta.schema = KnownClass(name);
        if (!meta.schema) Fail("unknown class '" + std::string(name) + "'");
        if (meta.schema->members.size() > ClassMeta::kMaxFields) throw std::logic_error("record with too many fields");
        meta.firstType = static_cast<uint32_t>(memberTypes_.size());
        meta.memberOfField.fill(-1);
        // The layout every writer we know uses, byte for byte: nothing more to check.
        if (lastLibrary_ != 0) {
            const std::string& layout = meta.schema->Layout(lastLibrary_);
            if (Left() >= layout.size() && std::memcmp(p_, layout.data(), layout.size()) == 0) {
                p_ += layout.size();
                meta.count = static_cast<uint32_t>(meta.schema->members.size());
                for (size_t i = 0; i < meta.schema->members.size(); ++i) {
                    memberTypes_.push_back(meta.schema->members[i].type);
                    meta.memberOfField[i] = static_cast<int16_t>(i);
                }
                o.kind = ObjKind::Class;
                o.meta = static_cast<uint32_t>(metas_.size());
                metas_.push_back(meta);
                return AddClassObject(o, meta.count);
            }
        }
        const int32_t count = Count("member count");
        if (count > kMaxMembers) Fail("class " + std::string(name) + " with " + std::to_string(count) + " members");
        if (static_cast<size_t>(count) * 2 > Left()) Fail("member count longer than the data left");
        std::array<std::string_view, kMaxMembers> names;
        for (int32_t i = 0; i < count; ++i) {
            names[i] = Text();
            for (int32_t j = 0; j < i; ++j)
                if (names[j] == names[i])
                    Fail("member '" + std::string(names[i]) + "' listed twice in " + std::string(name));
        }
        std::array<BinaryType, kMaxMembers> kinds;
        for (int32_t i = 0; i < count; ++i) {
            uint8_t b = U8();
            if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Fail("member kind " + std::to_string(b));
            kinds[i] = static_cast<BinaryType>(b);
        }
        meta.count = static_cast<uint32_t>(count);
        for (int32_t i = 0; i < count; ++i) memberTypes_.push_back(ReadMemberInfo(kinds[i]));
        const int32_t library = I32();
        if (Lookup(library) != kLibrary)
            Fail("class " + std::string(name) + " names library " + std::to_string(library) + ", which is not defined");

        for (int32_t i = 0; i < count; ++i) {
            const MemberType& got = memberTypes_[meta.firstType + static_cast<uint32_t>(i)];
            const int field = meta.schema->Find(names[i]);
            if (field >= 0) {
                const MemberType& want = meta.schema->members[field].type;
                if (!SameType(got, want))
                    Fail("member " + std::string(name) + "." + std::string(names[i]) + " is " + TypeName(got) +
                         ", expected " + TypeName(want));
                meta.memberOfField[field] = static_cast<int16_t>(i);
            } else if (got.binary != BinaryType::Primitive && got.binary != BinaryType::String &&
                       got.binary != BinaryType::PrimitiveArray && got.binary != BinaryType::StringArray) {
                Fail("unknown member " + std::string(name) + "." + std::string(names[i]) + " of " + TypeName(got));
            }
        }
        o.kind = ObjKind::Class;
        o.meta = static_cast<uint32_t>(metas_.size());
        metas_.push_back(meta);
        return AddClassObject(o, static_cast<uint32_t>(count));
    }

    uint32_t AddClassObject(Obj o, uint32_t count) {
        if (count > Left()) Fail("class record with more members than the data left");
        o.first = static_cast<uint32_t>(members_.size());
        o.length = count;
        const uint32_t i = AddObject(o);
        members_.resize(members_.size() + count);
        if (count) stack_.push_back({i, 0, count});
        return i;
    }

    uint32_t ReadObject(uint8_t type) {
        Obj o;
        switch (static_cast<RecordType>(type)) {
            case RecordType::ClassWithMembersAndTypes: return ReadClassWithMembersAndTypes();
            case RecordType::ClassWithId: {
                o.id = I32();
                const int32_t metaId = I32();
                const Obj* m = Find(metaId);
                if (!m || m->kind != ObjKind::Class)
                    Fail("class id form refers to id " + std::to_string(metaId) + ", which is no earlier class record");
                o.kind = ObjKind::Class;
                o.meta = m->meta;
                return AddClassObject(o, metas_[o.meta].count);
            }
            case RecordType::BinaryObjectString: {
                o.id = I32();
                o.kind = ObjKind::String;
                std::string_view s = Text();
                o.first = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(s.data()) - begin_);
                o.length = static_cast<uint32_t>(s.size());
                return AddObject(o);
            }
            case RecordType::ArraySinglePrimitive: {
                o.id = I32();
                o.kind = ObjKind::PrimitiveArray;
                const int32_t n = Count("array length");
                const uint8_t p = U8();
                const int size = ValidPrimitive(p) ? PrimitiveSize(static_cast<PrimitiveType>(p)) : 0;
                if (size == 0) Fail("primitive array of type " + std::to_string(p));
                o.prim = static_cast<PrimitiveType>(p);
                if (static_cast<uint64_t>(n) * static_cast<uint64_t>(size) > Left())
                    Fail("array of " + std::to_string(n) + " elements, longer than the data left");
                o.first = static_cast<uint32_t>(p_ - begin_);
                o.length = static_cast<uint32_t>(n);
                if (o.prim == PrimitiveType::Boolean) {
                    uint8_t any = 0;
                    for (int32_t i = 0; i < n; ++i) any |= p_[i];
                    if (any > 1)
                        for (int32_t i = 0; i < n; ++i)
                            if (p_[i] > 1) p_ += i, Fail("boolean value " + std::to_string(p_[0]));
                    p_ += n;
                } else if (o.prim == PrimitiveType::DateTime) {
                    for (int32_t i = 0; i < n; ++i) Primitive(o.prim);
                } else {
                    p_ += static_cast<size_t>(n) * static_cast<size_t>(size);
                }
                return AddObject(o);
            }
            case RecordType::ArraySingleString: {
                o.id = I32();
                o.kind = ObjKind::StringArray;
                return AddArray(o, Count("array length"));
            }
            case RecordType::BinaryArray: {
                o.id = I32();
                o.kind = ObjKind::ClassArray;
                const uint8_t shape = U8();
                if (shape != static_cast<uint8_t>(BinaryArrayType::Single))
                    Fail("array shape " + std::to_string(shape) + " (only single-dimension arrays are saved)");
                const int32_t rank = I32();
                if (rank != 1) Fail("array of rank " + std::to_string(rank));
                const int32_t n = Count("array length");
                const uint8_t kind = U8();
                if (kind != static_cast<uint8_t>(BinaryType::Class))
                    Fail("array of element kind " + std::to_string(kind) + " in this form");
                MemberType t = ReadMemberInfo(BinaryType::Class);
                if (t.classArray) Fail("array of arrays");
                o.elementClass = KnownClass(t.className);
                if (!o.elementClass) Fail("array of unknown class '" + std::string(t.className) + "'");
                return AddArray(o, n);
            }
            default: Fail("unexpected " + Describe(type) + " record");
        }
    }

    uint32_t AddArray(Obj o, int32_t n) {
        o.first = static_cast<uint32_t>(elementLists_);
        o.length = static_cast<uint32_t>(n);
        const uint32_t i = AddObject(o);
        if (elementLists_ == elements_.size()) elements_.emplace_back();
        elements_[elementLists_++].reserve(std::min<size_t>(static_cast<size_t>(n), 64));
        if (n) stack_.push_back({i, 0, static_cast<uint32_t>(n)});
        return i;
    }

    Value Reference() {
        int32_t id = I32();
        if (id == 0) Fail("reference to id 0");
        return {Value::Tag::Ref, static_cast<uint32_t>(id)};
    }

    void ReadMember(size_t frame) {
        const Obj& o = objs_[stack_[frame].obj];
        const uint32_t slot = o.first + stack_[frame].next;
        const MemberType t = memberTypes_[metas_[o.meta].firstType + stack_[frame].next];
        const std::string_view owner = metas_[o.meta].schema->name;
        ++stack_[frame].next;
        if (t.binary == BinaryType::Primitive) {
            members_[slot] = {Value::Tag::Prim, Primitive(t.primitive)};
            return;
        }
        const uint8_t r = NextRecord();
        switch (static_cast<RecordType>(r)) {
            case RecordType::ObjectNull: members_[slot] = {}; return;
            case RecordType::MemberReference: members_[slot] = Reference(); return;
            default: break;
        }
        const bool fits =
            (t.binary == BinaryType::String && r == static_cast<uint8_t>(RecordType::BinaryObjectString)) ||
            (t.binary == BinaryType::PrimitiveArray && r == static_cast<uint8_t>(RecordType::ArraySinglePrimitive)) ||
            (t.binary == BinaryType::StringArray && r == static_cast<uint8_t>(RecordType::ArraySingleString)) ||
            (t.binary == BinaryType::Class && t.classArray && r == static_cast<uint8_t>(RecordType::BinaryArray)) ||
            (t.binary == BinaryType::Class && !t.classArray &&
             (r == static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes) ||
              r == static_cast<uint8_t>(RecordType::ClassWithId)));
        if (!fits)
            Fail("a " + Describe(r) + " record cannot stand in a " + TypeName(t) + " member of " + std::string(owner));
        const uint32_t inner = ReadObject(r);
        const Obj& in = objs_[inner];
        const bool sameType = (in.kind == ObjKind::PrimitiveArray && in.prim == t.primitive) ||
                              (in.kind == ObjKind::Class && metas_[in.meta].schema->name == t.className) ||
                              (in.kind == ObjKind::ClassArray && in.elementClass->name == t.className) ||
                              in.kind == ObjKind::String || in.kind == ObjKind::StringArray;
        if (!sameType) Fail("an object of another type in a " + TypeName(t) + " member of " + std::string(owner));
        members_[slot] = {Value::Tag::Ref, static_cast<uint32_t>(in.id)};
    }

    void ReadElement(size_t frame) {
        const Obj& o = objs_[stack_[frame].obj];
        const uint32_t list = o.first;
        const bool records = o.kind == ObjKind::ClassArray;
        const ClassSchema* elementClass = o.elementClass;
        const uint32_t left = stack_[frame].count - stack_[frame].next;
        const uint8_t r = NextRecord();
        Value v;
        uint32_t taken = 1;
        switch (static_cast<RecordType>(r)) {
            case RecordType::ObjectNull: break;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                const int64_t n = r == static_cast<uint8_t>(RecordType::ObjectNullMultiple256) ? U8() : I32();
                if (n < 1 || n > left)
                    Fail("run of " + std::to_string(n) + " nulls where " + std::to_string(left) + " elements are left");
                taken = static_cast<uint32_t>(n);
                v = {Value::Tag::NullRun, static_cast<uint64_t>(n)};
                break;
            }
            case RecordType::MemberReference: v = Reference(); break;
            case RecordType::BinaryObjectString:
                if (records) Fail("a text in an array of " + std::string(elementClass->name));
                v = {Value::Tag::Ref, static_cast<uint32_t>(objs_[ReadObject(r)].id)};
                break;
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::ClassWithId: {
                if (!records) Fail("a class record in a text array");
                stack_[frame].next += 1;
                const uint32_t inner = ReadObject(r);
                if (metas_[objs_[inner].meta].schema != elementClass)
                    Fail("a record of another class in an array of " + std::string(elementClass->name));
                elements_[list].push_back({Value::Tag::Ref, static_cast<uint32_t>(objs_[inner].id)});
                return;
            }
            default: Fail("a " + Describe(r) + " record cannot stand in an array");
        }
        stack_[frame].next += taken;
        elements_[list].push_back(v);
    }

    void Finish() {
        if (!Find(rootId)) Fail("the root id " + std::to_string(rootId) + " names no object");
        auto check = [&](const Value& v) {
            if (v.tag == Value::Tag::Ref && !Find(v.ref()))
                Fail("reference to id " + std::to_string(v.ref()) + ", which names no object");
        };
        for (const Value& v : members_) check(v);
        for (size_t i = 0; i < elementLists_; ++i)
            for (const Value& v : elements_[i]) check(v);
        for (int32_t lib : memberLibraries_) {
            if (Lookup(lib) != kLibrary)
                Fail("a member type names library " + std::to_string(lib) + ", which is not defined");
        }
    }

    const uint8_t* begin_ = nullptr;
    const uint8_t* p_ = nullptr;
    const uint8_t* end_ = nullptr;
    std::vector<Frame> stack_;
    std::vector<uint32_t> dense_;
    int32_t lastLibrary_ = 0;
    std::unordered_map<int32_t, uint32_t> index_;
    std::vector<int32_t> memberLibraries_;
};

// Second pass: builds the typed records from the root down, checking that each reference
// leads to an object of the type its member holds. The record types nest only a few levels
// deep and never contain themselves, so this recursion is bounded by the types, not the stream.
class Builder {
public:
    Builder(const Parser& p, size_t streamBytes, std::vector<std::shared_ptr<void>>& built, std::vector<uint8_t>& state)
        : p_(p), budget_(kExpansionSlack + 2 * streamBytes), built_(built), state_(state) {
        built_.assign(p.ObjectCount(), nullptr);
        state_.assign(p.ObjectCount(), 0);
    }
    ~Builder() { built_.clear(); }  // the records belong to the caller alone

    template <class R>
    std::shared_ptr<R> Root() {
        const Obj& o = *p_.Find(p_.rootId);
        if (o.kind != ObjKind::Class || p_.metas_[o.meta].schema != &ClassSchema::Of<R>())
            throw NrbfError("the stream holds " + What(o) + ", not a " + std::string(R::kClassName));
        return Record<R>(o);
    }
    std::vector<std::shared_ptr<LineData>> LineArrayRoot() {
        const Obj& o = *p_.Find(p_.rootId);
        if (o.kind != ObjKind::ClassArray || o.elementClass != &ClassSchema::Of<LineData>())
            throw NrbfError("the stream holds " + What(o) + ", not an array of LineData");
        NullableArray<std::shared_ptr<LineData>> out;
        Records(o, out);
        return std::move(*out);
    }

    template <class R>
    struct Fill {
        Builder& b;
        const Obj& o;
        const ClassMeta& meta;
        size_t field = 0;
        template <class T>
        void Field(std::string_view name, T& out) {
            const int m = meta.memberOfField[field++];
            if (m < 0) {
                out = T{};
                return;
            }
            b.Convert(b.p_.members_[o.first + static_cast<uint32_t>(m)], out, R::kClassName, name);
        }
    };

private:
    std::string What(const Obj& o) const {
        if (o.kind == ObjKind::Class) return "a " + std::string(p_.metas_[o.meta].schema->name);
        if (o.kind == ObjKind::ClassArray) return "an array of " + std::string(o.elementClass->name);
        return KindName(o.kind);
    }
    [[noreturn]] static void Mismatch(std::string_view cls, std::string_view member, const std::string& got,
                                      const MemberType& want) {
        throw NrbfError("member " + std::string(cls) + "." + std::string(member) + " refers to " + got + ", expected " +
                        TypeName(want));
    }
    void Spend(size_t n) {
        if (n > budget_) throw NrbfError("the stream expands to far more data than it holds");
        budget_ -= n;
    }
    const Obj* Target(const Value& v, ObjKind kind, std::string_view cls, std::string_view member,
                      const MemberType& want) {
        if (v.tag == Value::Tag::Null) return nullptr;
        const Obj* o = p_.Find(v.ref());
        if (o->kind != kind) Mismatch(cls, member, What(*o), want);
        return o;
    }

    void Convert(const Value& v, int32_t& out, std::string_view, std::string_view) {
        out = static_cast<int32_t>(static_cast<uint32_t>(v.bits));
    }
    void Convert(const Value& v, uint64_t& out, std::string_view, std::string_view) { out = v.bits; }
    void Convert(const Value& v, bool& out, std::string_view, std::string_view) { out = v.bits != 0; }
    void Convert(const Value& v, float& out, std::string_view, std::string_view) {
        out = std::bit_cast<float>(static_cast<uint32_t>(v.bits));
    }
    void Convert(const Value& v, DateTime& out, std::string_view, std::string_view) {
        out.ticks = static_cast<int64_t>(v.bits & kDateTimeTicksMask);
        const uint64_t kind = v.bits >> 62;
        out.kind = kind == 0 ? DateTime::Kind::Unspecified : kind == 1 ? DateTime::Kind::Utc : DateTime::Kind::Local;
    }
    void Convert(const Value& v, NullableString& out, std::string_view cls, std::string_view member) {
        const Obj* o = Target(v, ObjKind::String, cls, member, FieldType<NullableString>::type);
        if (!o) {
            out.reset();
            return;
        }
        Spend(o->length);
        out.emplace(p_.Bytes(o->first, o->length));
    }
    void Convert(const Value& v, NullableArray<NullableString>& out, std::string_view cls, std::string_view member) {
        const MemberType& want = FieldType<NullableArray<NullableString>>::type;
        const Obj* o = Target(v, ObjKind::StringArray, cls, member, want);
        if (!o) {
            out.reset();
            return;
        }
        Spend(o->length);
        auto& a = out ? *out : out.emplace();
        a.clear();
        a.reserve(o->length);
        for (const Value& e : p_.elements_[o->first]) {
            if (e.tag == Value::Tag::NullRun) {
                a.resize(a.size() + e.bits);
                continue;
            }
            Convert(e, a.emplace_back(), cls, member);
        }
    }
    template <class T>
    void Convert(const Value& v, NullableArray<T>& out, std::string_view cls, std::string_view member) {
        const MemberType& want = FieldType<NullableArray<T>>::type;
        const Obj* o = Target(v, ObjKind::PrimitiveArray, cls, member, want);
        if (!o) {
            out.reset();
            return;
        }
        if (o->prim != want.primitive) Mismatch(cls, member, PrimitiveName(o->prim) + "[]", want);
        Spend(o->length);
        const std::string_view bytes = p_.Bytes(o->first, static_cast<uint32_t>(o->length * sizeof(T)));
        // The blank record's constructor made most arrays already, mostly at the saved length.
        auto& a = out ? *out : out.emplace();
        if constexpr (std::is_same_v<T, bool>) {
            // Most flags of a line are all set or all clear; those fill word by word.
            if (!std::memchr(bytes.data(), 0, bytes.size())) {
                a.assign(bytes.size(), true);
            } else if (!std::memchr(bytes.data(), 1, bytes.size())) {
                a.assign(bytes.size(), false);
            } else {
                a.resize(o->length);
                for (size_t i = 0; i < bytes.size(); ++i) a[i] = bytes[i] != 0;
            }
        } else {
            a.resize(o->length);
            std::memcpy(a.data(), bytes.data(), bytes.size());
        }
    }
    template <class R>
    void Convert(const Value& v, std::shared_ptr<R>& out, std::string_view cls, std::string_view member) {
        const MemberType& want = FieldType<std::shared_ptr<R>>::type;
        const Obj* o = Target(v, ObjKind::Class, cls, member, want);
        if (!o) {
            out.reset();
            return;
        }
        if (p_.metas_[o->meta].schema != &ClassSchema::Of<R>()) Mismatch(cls, member, What(*o), want);
        out = Record<R>(*o);
    }
    template <class R>
    void Convert(const Value& v, NullableArray<std::shared_ptr<R>>& out, std::string_view cls,
                 std::string_view member) {
        const MemberType& want = FieldType<NullableArray<std::shared_ptr<R>>>::type;
        const Obj* o = Target(v, ObjKind::ClassArray, cls, member, want);
        if (!o) {
            out.reset();
            return;
        }
        if (o->elementClass != &ClassSchema::Of<R>()) Mismatch(cls, member, What(*o), want);
        Records(*o, out);
    }

    template <class R>
    void Records(const Obj& o, NullableArray<std::shared_ptr<R>>& out) {
        Spend(o.length);
        auto& a = out.emplace();
        a.reserve(o.length);
        for (const Value& e : p_.elements_[o.first]) {
            if (e.tag == Value::Tag::NullRun) {
                a.resize(a.size() + e.bits);
            } else if (e.tag == Value::Tag::Null) {
                a.emplace_back();
            } else {
                const Obj* r = p_.Find(e.ref());
                if (r->kind != ObjKind::Class || p_.metas_[r->meta].schema != &ClassSchema::Of<R>())
                    throw NrbfError("an array of " + std::string(R::kClassName) + " holds " + What(*r));
                a.push_back(Record<R>(*r));
            }
        }
    }

    template <class R>
    std::shared_ptr<R> Record(const Obj& o) {
        const uint32_t i = p_.IndexOf(o);
        if (state_[i] == 2) return std::static_pointer_cast<R>(built_[i]);
        if (state_[i] == 1) throw NrbfError("a " + std::string(R::kClassName) + " that contains itself");
        state_[i] = 1;
        std::shared_ptr<R> r = ClassSchema::Blank<R>();
        Fill<R> fill{*this, o, p_.metas_[o.meta]};
        R::Visit(fill, *r);
        built_[i] = r;
        state_[i] = 2;
        return r;
    }

    const Parser& p_;
    size_t budget_;
    std::vector<std::shared_ptr<void>>& built_;
    std::vector<uint8_t>& state_;
};

// One read: both passes, with tables kept per thread between reads.
template <class Build>
auto Read(std::string_view bytes, Build build) {
    if (bytes.size() > NrbfReader::kMaxStreamBytes)
        throw NrbfError("stream of " + std::to_string(bytes.size()) + " bytes is larger than any save");
    thread_local Parser parser;
    thread_local std::vector<std::shared_ptr<void>> built;
    thread_local std::vector<uint8_t> state;
    parser.Reset(bytes);
    parser.Run();
    Builder builder(parser, bytes.size(), built, state);
    return build(builder);
}

}  // namespace

std::shared_ptr<GeneralData> NrbfReader::ReadGeneralData(std::string_view bytes) {
    if (auto direct = NrbfDirectReader::ReadGeneralData(bytes)) return direct;
    return TwoPassGeneralData(bytes);
}

std::vector<std::shared_ptr<LineData>> NrbfReader::ReadLineDataArray(std::string_view bytes) {
    if (auto direct = NrbfDirectReader::ReadLineDataArray(bytes)) return std::move(*direct);
    return TwoPassLineDataArray(bytes);
}

EntireData NrbfReader::ReadEntireData(std::string_view bytes) {
    if (auto direct = NrbfDirectReader::ReadEntireData(bytes)) return std::move(*direct);
    return TwoPassEntireData(bytes);
}

std::shared_ptr<GeneralData> NrbfReader::TwoPassGeneralData(std::string_view bytes) {
    return Read(bytes, [](Builder& b) { return b.Root<GeneralData>(); });
}

std::vector<std::shared_ptr<LineData>> NrbfReader::TwoPassLineDataArray(std::string_view bytes) {
    return Read(bytes, [](Builder& b) { return b.LineArrayRoot(); });
}

EntireData NrbfReader::TwoPassEntireData(std::string_view bytes) {
    return Read(bytes, [](Builder& b) { return std::move(*b.Root<EntireData>()); });
}

}  // namespace nrbf
