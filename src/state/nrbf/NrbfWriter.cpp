#include "state/nrbf/NrbfWriter.h"

#include <bit>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "state/nrbf/ClassSchema.h"
#include "state/nrbf/NrbfError.h"
#include "state/nrbf/Utf8.h"

namespace nrbf {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

namespace {

// One write of one graph. Objects get their ids in the order they are first met, and are
// written in that order after the object that first refers to them, as BinaryFormatter does;
// texts are written in place where first met.
class GraphWriter {
public:
    explicit GraphWriter(std::string_view library) : library_(library) {
        out_.reserve(8192);
        queue_.reserve(256);
    }

    template <class Root>
    std::string Run(const Root& root) {
        const int32_t rootId = Draw(&root, Kind::Record);
        Byte(RecordType::SerializedStreamHeader);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        WriteObject(root, rootId);
        while (head_ < queue_.size()) {
            Pending p = queue_[head_++];
            p.write(*this, p.object, p.id);
        }
        Byte(RecordType::MessageEnd);
        return std::move(out_);
    }

    // --- member values, called through the records' field lists ---
    template <class T>
    void Field(std::string_view, const T& value) {
        Member(value);
    }

private:
    struct Pending {
        const void* object;
        int32_t id;
        void (*write)(GraphWriter&, const void*, int32_t);
    };

    void Byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
    void Byte(RecordType t) { Byte(static_cast<uint8_t>(t)); }
    void Raw(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
    void I32(int32_t v) { Raw(&v, 4); }
    void U64(uint64_t v) { Raw(&v, 8); }
    void Text(std::string_view s) {
        if (s.size() > 0x7fffffff) throw NrbfError("text too long to write");
        uint32_t n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            Byte(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        Byte(static_cast<uint8_t>(n));
        out_.append(s);
    }
    static int32_t Length(size_t n) {
        if (n > 0x7fffffff) throw NrbfError("array too long to write");
        return static_cast<int32_t>(n);
    }

    int32_t Library() {
        if (libraryId_ == 0) {
            libraryId_ = Draw(&library_, Kind::Text);
            Byte(RecordType::BinaryLibrary);
            I32(libraryId_);
            Text(library_);
        }
        return libraryId_;
    }

    // BinaryFormatter draws an id from its counter at every look-up of an object, also when the
    // object already has one; only a look-up of the same object as the one before draws none.
    // Ours do the same so that the ids, and with them the bytes, come out alike.
    enum class Kind : uint8_t { Record, Array, Text };
    int32_t Draw(const void* object, Kind kind) {
        if (object == previous_ && kind == previousKind_) return 0;
        previous_ = object;
        previousKind_ = kind;
        return nextId_++;
    }

    template <class T>
    int32_t Enqueue(const T& object, int32_t id) {
        queue_.push_back({&object, id, [](GraphWriter& w, const void* o, int32_t i) {
                              w.WriteObject(*static_cast<const T*>(o), i);
                          }});
        return id;
    }
    void Reference(int32_t id) {
        Byte(RecordType::MemberReference);
        I32(id);
    }
    void Nulls(size_t run) {
        if (run == 1) {
            Byte(RecordType::ObjectNull);
        } else if (run < 256) {
            Byte(RecordType::ObjectNullMultiple256);
            Byte(static_cast<uint8_t>(run));
        } else {
            Byte(RecordType::ObjectNullMultiple);
            I32(static_cast<int32_t>(run));
        }
    }

    void Member(int32_t v) { I32(v); }
    void Member(uint64_t v) { U64(v); }
    void Member(bool v) { Byte(v ? 1 : 0); }
    void Member(float v) { I32(std::bit_cast<int32_t>(v)); }
    void Member(const DateTime& v) {
        // Masking a date outside years 1-9999 would store another date, and the reader refuses it.
        if (v.ticks < 0 || v.ticks > DateTime::kMaxTicks)
            throw NrbfError("date-time " + std::to_string(v.ticks) + " ticks is outside years 1-9999");
        uint64_t kind = v.kind == DateTime::Kind::Utc ? 1 : v.kind == DateTime::Kind::Local ? 2 : 0;
        U64((static_cast<uint64_t>(v.ticks) & kDateTimeTicksMask) | (kind << 62));
    }
    void Member(const NullableString& s) {
        if (!s) {
            Byte(RecordType::ObjectNull);
            return;
        }
        String(*s);
    }
    void String(const std::string& s) {
        auto [it, added] = strings_.try_emplace(std::string_view(s), 0);
        const int32_t drawn = Draw(it->first.data(), Kind::Text);
        if (!added) {
            Reference(it->second);
            return;
        }
        it->second = drawn;
        Byte(RecordType::BinaryObjectString);
        I32(it->second);
        // A text made in memory may hold bytes that are not UTF-8; never write a file we would refuse.
        if (ValidUtf8(s))
            Text(s);
        else
            Text(RepairUtf8(s));
    }
    template <class T>
    void Member(const NullableArray<T>& a) {
        if (!a) {
            Byte(RecordType::ObjectNull);
            return;
        }
        Reference(Enqueue(*a, Draw(&*a, Kind::Array)));
    }
    template <class R>
    void Member(const std::shared_ptr<R>& r) {
        if (!r) {
            Byte(RecordType::ObjectNull);
            return;
        }
        Reference(RecordId(r));
    }
    template <class R>
    int32_t RecordId(const std::shared_ptr<R>& r) {
        auto [it, added] = records_.try_emplace(r.get(), 0);
        const int32_t drawn = Draw(r.get(), Kind::Record);
        if (added) it->second = Enqueue(*r, drawn);
        return it->second;
    }

    // --- objects ---
    template <class R>
    void WriteObject(const R& record, int32_t id) {
        const ClassSchema& schema = ClassSchema::Of<R>();
        const int32_t library = Library();
        auto [it, added] = classes_.try_emplace(schema.name, id);
        if (!added) {
            Byte(RecordType::ClassWithId);
            I32(id);
            I32(it->second);
        } else {
            Byte(RecordType::ClassWithMembersAndTypes);
            I32(id);
            ClassInfo(schema, library);
        }
        R::Visit(*this, record);
    }
    void ClassInfo(const ClassSchema& schema, int32_t library) {
        Text(schema.name);
        out_.append(schema.Layout(library));
    }

    template <class T>
    void WriteObject(const std::vector<T>& a, int32_t id) {
        constexpr PrimitiveType type = FieldType<T>::type.primitive;
        Byte(RecordType::ArraySinglePrimitive);
        I32(id);
        I32(Length(a.size()));
        Byte(static_cast<uint8_t>(type));
        if constexpr (std::is_same_v<T, bool>) {
            const size_t at = out_.size();
            out_.resize(at + a.size());
            char* w = out_.data() + at;
            for (bool b : a) *w++ = b ? 1 : 0;
        } else {
            Raw(a.data(), a.size() * sizeof(T));
        }
    }
    void WriteObject(const std::vector<NullableString>& a, int32_t id) {
        Byte(RecordType::ArraySingleString);
        I32(id);
        I32(Length(a.size()));
        size_t nulls = 0;
        for (const auto& s : a) {
            if (!s) {
                ++nulls;
                continue;
            }
            if (nulls) Nulls(std::exchange(nulls, 0));
            String(*s);
        }
        if (nulls) Nulls(nulls);
    }
    template <class R>
    void WriteObject(const std::vector<std::shared_ptr<R>>& a, int32_t id) {
        const int32_t library = Library();
        Byte(RecordType::BinaryArray);
        I32(id);
        Byte(static_cast<uint8_t>(BinaryArrayType::Single));
        I32(1);
        I32(Length(a.size()));
        Byte(static_cast<uint8_t>(BinaryType::Class));
        Text(R::kClassName);
        I32(library);
        size_t nulls = 0;
        for (const auto& r : a) {
            if (!r) {
                ++nulls;
                continue;
            }
            if (nulls) Nulls(std::exchange(nulls, 0));
            Reference(RecordId(r));
        }
        if (nulls) Nulls(nulls);
    }

    std::string_view library_;
    std::string out_;
    int32_t nextId_ = 1;
    const void* previous_ = nullptr;
    Kind previousKind_ = Kind::Record;
    int32_t libraryId_ = 0;
    std::vector<Pending> queue_;
    size_t head_ = 0;
    std::unordered_map<const void*, int32_t> records_;
    std::unordered_map<std::string_view, int32_t> strings_;
    std::unordered_map<std::string_view, int32_t> classes_;
};

}  // namespace

std::string NrbfWriter::Write(const GeneralData& root, std::string_view library) {
    return GraphWriter(library).Run(root);
}

std::string NrbfWriter::Write(const std::vector<std::shared_ptr<LineData>>& root, std::string_view library) {
    return GraphWriter(library).Run(root);
}

std::string NrbfWriter::Write(const EntireData& root, std::string_view library) {
    return GraphWriter(library).Run(root);
}

}  // namespace nrbf
