#include "state/nrbf/NrbfWriter.h"

#include <cstring>
#include <functional>
#include <utility>
#include "platform/Compat.h"  // bit_cast

#include "platform/Utf8.h"
#include "state/nrbf/BoolArray.h"
#include "state/nrbf/ClassSchema.h"
#include "state/nrbf/NrbfError.h"

namespace nrbf {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

namespace {

// The ids of the records or texts met in one write, by open addressing. A write empties it by
// moving to the next generation, keeping the memory and touching no entry.
template <class Key>
class IdTable {
public:
    struct Entry {
        Key key{};
        int32_t id = 0;
        uint32_t generation = 0;
    };

    void Clear() {
        count_ = 0;
        if (++generation_ == 0) {
            entries_.assign(entries_.size(), Entry{});
            generation_ = 1;
        }
        if (entries_.size() > 4096) entries_ = {};  // a big graph's table is not worth keeping
    }
    // The entry of key, and whether it is new (its id then 0). Good until the next call.
    std::pair<Entry*, bool> Find(const Key& key) {
        if ((count_ + 1) * 2 > entries_.size()) Grow();
        const size_t mask = entries_.size() - 1;
        for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            Entry& e = entries_[i];
            if (e.generation != generation_) {
                e = {key, 0, generation_};
                ++count_;
                return {&e, true};
            }
            if (e.key == key) return {&e, false};
        }
    }

private:
    static size_t Hash(const void* p) { return (reinterpret_cast<uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ULL >> 20; }
    static size_t Hash(std::string_view s) { return std::hash<std::string_view>{}(s); }
    void Grow() {
        std::vector<Entry> old = std::exchange(entries_, std::vector<Entry>(std::max<size_t>(64, entries_.size() * 2)));
        const uint32_t live = generation_;
        count_ = 0;
        for (const Entry& e : old)
            if (e.generation == live) *Find(e.key).first = e;
    }

    std::vector<Entry> entries_;
    size_t count_ = 0;
    uint32_t generation_ = 1;
};

class GraphWriter;

// What a write needs besides the graph, kept from one write to the next on each thread.
struct WriteTables {
    struct Pending {
        const void* object;
        int32_t id;
        void (*write)(GraphWriter&, const void*, int32_t);
    };
    std::vector<Pending> queue;  // room only (its size the capacity), so that queueing is a store and a count
    size_t pending = 0;          // how many queue holds
    IdTable<const void*> records;
    IdTable<std::string_view> strings;
    std::vector<std::pair<const ClassSchema*, int32_t>> classes;
};

// One write of one graph. Objects get their ids in the order they are first met, and are
// written in that order after the object that first refers to them, as BinaryFormatter does;
// texts are written in place where first met.
class GraphWriter {
public:
    // Writes the stream straight into out, from its start, with room for about expected
    // bytes at once: copying a finished stream of some kilobytes into a string of its own
    // costs more than writing it, and so does growing the string on the way.
    GraphWriter(std::string_view library, WriteTables& tables, std::string& out, size_t expected)
        : library_(library), t_(tables), out_(out) {
        if (t_.queue.size() > 4096) t_.queue = {};  // a big graph's queue is not worth keeping
        t_.pending = 0;
        t_.records.Clear();
        t_.strings.Clear();
        t_.classes.clear();
        out_.resize(std::max(out_.capacity(), expected));
        w_ = out_.data();
        end_ = w_ + out_.size();
    }

    template <class Root>
    void Run(const Root& root) {
        const int32_t rootId = Draw(&root, Kind::Record);
        Byte(RecordType::SerializedStreamHeader);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        WriteObject(root, rootId);
        for (size_t head = 0; head < t_.pending; ++head) {
            const WriteTables::Pending p = t_.queue[head];
            // The line file's objects are called straight: through the pointer, a call whose
            // target changes from one object to the next costs more than its work.
            if (p.write == &WriteQueued<std::vector<bool>>)
                WriteObject(*static_cast<const std::vector<bool>*>(p.object), p.id);
            else if (p.write == &WriteQueued<LineData>) WriteObject(*static_cast<const LineData*>(p.object), p.id);
            else if (p.write == &WriteQueued<std::vector<int32_t>>)
                WriteObject(*static_cast<const std::vector<int32_t>*>(p.object), p.id);
            else p.write(*this, p.object, p.id);
        }
        Byte(RecordType::MessageEnd);
        out_.resize(static_cast<size_t>(w_ - out_.data()));
    }

    // --- member values, called through the records' field lists ---
    template <class T>
    void Field(std::string_view, const T& value) {
        Member(value);
    }

private:
    // Room for n more bytes, and where they go.
    char* Room(size_t n) {
        if (n > static_cast<size_t>(end_ - w_)) [[unlikely]]
            Grow(n);
        char* w = w_;
        w_ += n;
        return w;
    }
    [[gnu::noinline]] void Grow(size_t n) {
        const size_t size = static_cast<size_t>(w_ - out_.data());
        out_.resize(std::max(out_.size() * 2, size + n));
        w_ = out_.data() + size;
        end_ = out_.data() + out_.size();
    }
    void Byte(uint8_t b) { *Room(1) = static_cast<char>(b); }
    void Byte(RecordType t) { Byte(static_cast<uint8_t>(t)); }
    void Raw(const void* p, size_t n) { std::memcpy(Room(n), p, n); }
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
        Raw(s.data(), s.size());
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
        // Filled in place: a whole entry built first and copied in waits on its own stores.
        if (t_.pending == t_.queue.size()) [[unlikely]]
            GrowQueue();
        WriteTables::Pending& p = t_.queue[t_.pending++];
        p.object = &object;
        p.id = id;
        p.write = &WriteQueued<T>;
        return id;
    }
    [[gnu::noinline]] void GrowQueue() { t_.queue.resize(std::max<size_t>(64, 2 * t_.queue.size())); }
    template <class T>
    static void WriteQueued(GraphWriter& w, const void* o, int32_t i) {
        w.WriteObject(*static_cast<const T*>(o), i);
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
        // The first text of each value stands for all: its place is the one the ids go by.
        auto [entry, added] = t_.strings.Find(std::string_view(s));
        const int32_t drawn = Draw(entry->key.data(), Kind::Text);
        if (!added) {
            Reference(entry->id);
            return;
        }
        entry->id = drawn;
        Byte(RecordType::BinaryObjectString);
        I32(drawn);
        // A text made in memory may hold bytes that are not UTF-8; never write a file we would refuse.
        if (engine::ValidUtf8(s)) Text(s);
        else Text(engine::RepairUtf8(s));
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
        auto [entry, added] = t_.records.Find(r.get());
        const int32_t drawn = Draw(r.get(), Kind::Record);
        if (added) entry->id = drawn;
        const int32_t id = entry->id;
        if (added) Enqueue(*r, drawn);
        return id;
    }

    // --- objects ---
    template <class R>
    void WriteObject(const R& record, int32_t id) {
        const ClassSchema& schema = ClassSchema::Of<R>();
        const int32_t library = Library();
        const int32_t first = ClassId(schema, id);
        if (first != id) {
            Byte(RecordType::ClassWithId);
            I32(id);
            I32(first);
        } else {
            Byte(RecordType::ClassWithMembersAndTypes);
            I32(id);
            Text(schema.name);
            const std::string& layout = schema.Layout(library);
            Raw(layout.data(), layout.size());
        }
        R::Visit(*this, record);
    }
    // The id of the first record of the class, which describes its members; id when this is it.
    int32_t ClassId(const ClassSchema& schema, int32_t id) {
        for (const auto& [s, first] : t_.classes)
            if (s == &schema) return first;
        t_.classes.push_back({&schema, id});
        return id;
    }

    template <class T>
    void WriteObject(const std::vector<T>& a, int32_t id) {
        constexpr PrimitiveType type = FieldType<T>::type.primitive;
        const int32_t length = Length(a.size());
        // The record's head and its elements in one piece of room: most arrays are short.
        char* w = Room(10 + a.size() * (std::is_same_v<T, bool> ? 1 : sizeof(T)));
        w[0] = static_cast<char>(RecordType::ArraySinglePrimitive);
        std::memcpy(w + 1, &id, 4);
        std::memcpy(w + 5, &length, 4);
        w[9] = static_cast<char>(type);
        if constexpr (std::is_same_v<T, bool>) {
            UnpackBools(a, w + 10);
        } else if (!a.empty()) {
            std::memcpy(w + 10, a.data(), a.size() * sizeof(T));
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
    WriteTables& t_;
    std::string& out_;
    char* w_ = nullptr;    // where the next byte goes
    char* end_ = nullptr;  // the end of the room out_ has
    int32_t nextId_ = 1;
    const void* previous_ = nullptr;
    Kind previousKind_ = Kind::Record;
    int32_t libraryId_ = 0;
};

WriteTables& Tables() {
    thread_local WriteTables tables;
    return tables;
}

// Each kind of root expects about the size of its last stream on this thread.
template <class Root>
size_t& Expected() {
    thread_local size_t bytes = 8192;
    return bytes;
}

template <class Root>
void WriteInto(const Root& root, std::string_view library, std::string& out) {
    try {
        GraphWriter(library, Tables(), out, Expected<Root>()).Run(root);
    } catch (...) {
        out.clear();
        throw;
    }
    Expected<Root>() = std::min<size_t>(out.size() + out.size() / 8 + 256, size_t{1} << 20);
}

template <class Root>
std::string WriteNew(const Root& root, std::string_view library) {
    std::string out;
    WriteInto(root, library, out);
    return out;
}

}  // namespace

std::string NrbfWriter::Write(const GeneralData& root, std::string_view library) { return WriteNew(root, library); }

std::string NrbfWriter::Write(const std::vector<std::shared_ptr<LineData>>& root, std::string_view library) {
    return WriteNew(root, library);
}

std::string NrbfWriter::Write(const EntireData& root, std::string_view library) { return WriteNew(root, library); }

void NrbfWriter::Write(const GeneralData& root, std::string& out, std::string_view library) {
    WriteInto(root, library, out);
}

void NrbfWriter::Write(const std::vector<std::shared_ptr<LineData>>& root, std::string& out, std::string_view library) {
    WriteInto(root, library, out);
}

void NrbfWriter::Write(const EntireData& root, std::string& out, std::string_view library) {
    WriteInto(root, library, out);
}

}  // namespace nrbf
