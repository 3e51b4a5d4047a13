#include "state/nrbf/NrbfDirectReader.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>
#include "platform/Compat.h"  // bit_cast

#include "platform/Utf8.h"
#include "state/nrbf/BoolArray.h"
#include "state/nrbf/ClassSchema.h"
#include "state/nrbf/NrbfFormat.h"
#include "state/nrbf/NrbfReader.h"

namespace nrbf {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

namespace {

// Thrown inside a read that meets anything but the expected shape; the two-pass reader takes over.
struct Decline {};

[[noreturn, gnu::cold, gnu::noinline]] void Stop() { throw Decline{}; }

constexpr uint8_t Rec(RecordType t) { return static_cast<uint8_t>(t); }

// Blocks for the records a read makes. Each load makes the same records as the one before and
// drops those, and the general allocator is slow with blocks of that size; these come back to
// a short list of the thread that frees them. The list is emptied when its
// thread ends; a record freed after that goes back to the allocator.
template <class T>
class BlockCache {
public:
    using value_type = T;
    BlockCache() = default;
    template <class U>
    BlockCache(const BlockCache<U>&) {}
    template <class U>
    bool operator==(const BlockCache<U>&) const {
        return true;
    }

    T* allocate(size_t n) {
        static_assert(sizeof(T) >= sizeof(Block) && alignof(T) <= alignof(std::max_align_t));
        if (n == 1 && !Closed()) {
            List& l = Blocks();
            if (l.head) {
                --l.count;
                return reinterpret_cast<T*>(std::exchange(l.head, l.head->next));
            }
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
        if (n == 1 && !Closed()) {
            List& l = Blocks();
            if (l.count < kKept) {
                l.head = ::new (static_cast<void*>(p)) Block{l.head};
                ++l.count;
                return;
            }
        }
        ::operator delete(p);
    }
    // A record made in place is default-initialised, not zeroed first: the reader writes over
    // every member.
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        if constexpr (sizeof...(A) == 0) ::new (static_cast<void*>(p)) U;
        else ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }

private:
    static constexpr size_t kKept = 64;
    struct Block {
        Block* next;
    };
    struct List {
        Block* head = nullptr;
        size_t count = 0;
        ~List() {
            Closed() = true;
            while (head) ::operator delete(std::exchange(head, head->next));
        }
    };
    static List& Blocks() {
        thread_local List list;
        return list;
    }
    // Whether the thread's list is gone (trivial, so it outlives the list).
    static bool& Closed() {
        thread_local bool closed = false;
        return closed;
    }
};

// A record to fill, as ClassSchema makes it, in a block from the cache: a load makes the same
// records as the one before and drops those.
template <class R>
std::shared_ptr<R> Blank() {
    if constexpr (std::is_same_v<R, GeneralData>)
        return std::allocate_shared<GeneralData>(BlockCache<GeneralData>(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    else return std::allocate_shared<R>(BlockCache<R>());
}

// One pass over the stream. Our writer and BinaryFormatter number the objects, texts and
// libraries as they first meet them and write each record or array after the ones met before
// it, so every new id in the stream is larger than all before it, and the objects come in the
// order of the references to them. Each reference queues its member's place; the next object
// must be the queue's first and is read straight into it. Anything else: the two passes.
class DirectReader {
public:
    using ReadFn = void (*)(DirectReader&, void* target, uint8_t record);

    bool Run(std::string_view bytes, void* root, ReadFn read) {
        if (bytes.size() > NrbfReader::kMaxStreamBytes) return false;
        begin_ = p_ = reinterpret_cast<const uint8_t*>(bytes.data());
        end_ = begin_ + bytes.size();
        budget_ = NrbfReader::kExpansionSlack + 2 * bytes.size();
        lastId_ = 0;
        lastLibrary_ = 0;
        if (queue_.size() > 4096) queue_ = {};  // a big stream's tables are not worth keeping
        if (texts_.capacity() > 4096) texts_ = {};
        pending_ = 0;
        head_ = 0;
        ++run_;
        keep_ = bytes.size() <= kKeepBelow;
        texts_.clear();
        classes_.clear();
        libraries_.clear();
        try {
            if (U8() != Rec(RecordType::SerializedStreamHeader)) Stop();
            const int32_t rootId = I32();
            I32();  // header id
            if (I32() != 1 || I32() != 0) Stop();
            Pend(rootId, root, read);
            for (;;) {
                const uint8_t t = NextRecord();
                if (t == Rec(RecordType::MessageEnd)) break;
                if (head_ == pending_ || I32() != queue_[head_].id) Stop();
                const Pending next = queue_[head_++];
                // The line file's objects are called straight: through the pointer, a call
                // whose target changes from one object to the next costs more than its work.
                if (next.read == &ReadArray<bool>) ReadArray<bool>(*this, next.target, t);
                else if (next.read == &ReadRecord<LineData>) ReadRecord<LineData>(*this, next.target, t);
                else if (next.read == &ReadArray<int32_t>) ReadArray<int32_t>(*this, next.target, t);
                else next.read(*this, next.target, t);
            }
            return p_ == end_ && head_ == pending_;
        } catch (const Decline&) {
            return false;
        }
    }

    // --- members, called through the records' field lists ---
    template <class T>
    void Field(std::string_view, T& value) {
        Member(value);
    }

    // A class record, after its record type and id.
    template <class R>
    static void ReadRecord(DirectReader& d, void* target, uint8_t r) {
        const ClassSchema& schema = ClassSchema::Of<R>();
        const int32_t id = d.queue_[d.head_ - 1].id;
        if (r == Rec(RecordType::ClassWithMembersAndTypes)) {
            if (!d.Name(schema.name) || d.lastLibrary_ == 0) Stop();
            const std::string& layout = schema.Layout(d.lastLibrary_);
            if (d.Left() < layout.size() || std::memcmp(d.p_, layout.data(), layout.size()) != 0) Stop();
            d.p_ += layout.size();
            d.classes_.push_back({id, &schema});
        } else if (r == Rec(RecordType::ClassWithId)) {
            // BinaryFormatter names the record that described the class.
            const int32_t meta = d.I32();
            auto c = std::find_if(d.classes_.begin(), d.classes_.end(), [&](const auto& e) { return e.first == meta; });
            if (c == d.classes_.end() || c->second != &schema) Stop();
        } else {
            Stop();
        }
        auto& out = *static_cast<std::shared_ptr<R>*>(target);
        out.reset();  // a kept record's own record, which may be the one kept for this place
        out = d.Kept<R>();
        R::Visit(d, *out);
    }

private:
    struct Pending {
        int32_t id;
        ReadFn read;   // how to read the object,
        void* target;  // and where to
    };
    struct TextAt {
        int32_t id;
        uint32_t offset;
        uint32_t length;
    };

    // Records of the last reads on this thread, given out again by the next read once nobody
    // else holds them: a load of the line file makes 26 records of six arrays each and drops
    // the 26 before, a load of the general one a dozen records with some sixty arrays and
    // texts, and one taken again has its arrays and texts at the right length already (the
    // reader writes over every member). The n-th record of a kind in a read is the n-th of
    // the one before, which for a reload of the same state is the same record.
    template <class R>
    std::shared_ptr<R> Kept() {
        struct Pool {
            std::vector<std::shared_ptr<R>> kept;
            size_t next = 0;
            uint64_t run = 0;
        };
        thread_local Pool pool;
        if (!keep_) [[unlikely]] {
            pool.kept.clear();  // a big stream's records are not worth keeping, nor those before it
            return Blank<R>();
        }
        if (pool.run != run_) {
            pool.run = run_;
            pool.next = 0;
        }
        if (pool.next < pool.kept.size()) {
            std::shared_ptr<R>& r = pool.kept[pool.next++];
            if (r.use_count() == 1) {
                // The last other holder may have let go on another thread: its writes come first.
                std::atomic_thread_fence(std::memory_order_acquire);
                return r;
            }
            r = Blank<R>();
            return r;
        }
        std::shared_ptr<R> r = Blank<R>();
        if (pool.kept.size() < kKeptRecords) {
            pool.kept.push_back(r);
            ++pool.next;
        }
        return r;
    }

    // A new id: larger than every id before it.
    void Introduce(int32_t id) {
        if (id <= lastId_) Stop();
        lastId_ = id;
    }
    [[gnu::always_inline]] void Pend(int32_t id, void* target, ReadFn read) {
        Introduce(id);
        // queue_ is room only (its size the capacity), so that queueing is a store and a count.
        if (pending_ == queue_.size()) [[unlikely]]
            Grow();
        Pending& p = queue_[pending_++];
        p.id = id;
        p.read = read;
        p.target = target;
    }
    [[gnu::noinline]] void Grow() { queue_.resize(std::max<size_t>(64, 2 * queue_.size())); }
    // What the records built may hold, as the two-pass reader counts it.
    void Spend(size_t n) {
        if (n > budget_) Stop();
        budget_ -= n;
    }

    size_t Left() const { return static_cast<size_t>(end_ - p_); }
    void Need(size_t n) const {
        if (Left() < n) Stop();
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
    int32_t Count() {
        const int32_t n = I32();
        if (n < 0) Stop();
        return n;
    }
    std::string_view Text() {
        uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            if (shift == 35) Stop();
            const uint8_t b = U8();
            if (shift == 28 && (b & 0x78)) Stop();
            n |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (n > Left()) Stop();
        const std::string_view s(reinterpret_cast<const char*>(p_), n);
        if (!engine::ValidUtf8(s)) Stop();
        p_ += n;
        return s;
    }
    // Whether the next text is this class name (plain ASCII: equal to it, the text is valid).
    bool Name(std::string_view name) {
        if (name.size() >= 0x80) return Text() == name;
        if (Left() < 1 + name.size() || *p_ != name.size()) return false;
        if (std::memcmp(p_ + 1, name.data(), name.size()) != 0) return false;
        p_ += 1 + name.size();
        return true;
    }
    // The next record type, after any library records (which may precede any record).
    uint8_t NextRecord() {
        const uint8_t t = U8();
        return t != Rec(RecordType::BinaryLibrary) ? t : Libraries();
    }
    [[gnu::noinline]] uint8_t Libraries() {
        for (;;) {
            const int32_t id = I32();
            Text();
            Introduce(id);
            libraries_.push_back(id);
            lastLibrary_ = id;
            const uint8_t t = U8();
            if (t != Rec(RecordType::BinaryLibrary)) return t;
        }
    }
    // A run of nulls in an array with left elements to go.
    uint32_t NullRun(uint8_t r, uint32_t left) {
        const int64_t n = r == Rec(RecordType::ObjectNullMultiple256) ? U8() : I32();
        if (n < 1 || n > left) Stop();
        return static_cast<uint32_t>(n);
    }

    void Member(int32_t& v) { v = I32(); }
    void Member(uint64_t& v) {
        Need(8);
        std::memcpy(&v, p_, 8);
        p_ += 8;
    }
    void Member(bool& v) {
        const uint8_t b = U8();
        if (b > 1) Stop();
        v = b != 0;
    }
    void Member(float& v) { v = std::bit_cast<float>(I32()); }
    void Member(DateTime& v) {
        uint64_t bits;
        Member(bits);
        if ((bits & kDateTimeTicksMask) > static_cast<uint64_t>(DateTime::kMaxTicks)) Stop();
        v.ticks = static_cast<int64_t>(bits & kDateTimeTicksMask);
        const uint64_t kind = bits >> 62;
        v.kind = kind == 0 ? DateTime::Kind::Unspecified : kind == 1 ? DateTime::Kind::Utc : DateTime::Kind::Local;
    }
    void Member(NullableString& s) {
        const uint8_t r = NextRecord();
        if (r == Rec(RecordType::ObjectNull)) {
            s.reset();
            return;
        }
        TextValue(r, s);
    }
    // A text written here, or a reference to one written before.
    void TextValue(uint8_t r, NullableString& s) {
        std::string_view text;
        if (r == Rec(RecordType::BinaryObjectString)) {
            const int32_t id = I32();
            text = Text();
            Introduce(id);
            texts_.push_back({id, static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(text.data()) - begin_),
                              static_cast<uint32_t>(text.size())});
        } else if (r == Rec(RecordType::MemberReference)) {
            const int32_t id = I32();
            auto t =
                std::lower_bound(texts_.begin(), texts_.end(), id, [](const TextAt& e, int32_t v) { return e.id < v; });
            if (t == texts_.end() || t->id != id) Stop();
            text = {reinterpret_cast<const char*>(begin_) + t->offset, t->length};
        } else {
            Stop();
        }
        Spend(text.size());
        if (s) s->assign(text);  // a kept record's text: its room is used again
        else s.emplace(text);
    }
    template <class T>
    void Member(NullableArray<T>& a) {
        Later(a, &ReadArray<T>);
    }
    void Member(NullableArray<NullableString>& a) { Later(a, &ReadTextArray); }
    template <class R>
    void Member(std::shared_ptr<R>& r) {
        Later(r, &ReadRecord<R>);
    }
    template <class R>
    void Member(NullableArray<std::shared_ptr<R>>& a) {
        Later(a, &ReadRecordArray<R>);
    }
    template <class T>
    void Later(T& target, ReadFn read) {
        // The usual case first: a reference, its type byte and id read with one bounds check.
        if (Left() >= 5 && *p_ == Rec(RecordType::MemberReference)) [[likely]] {
            int32_t id;
            std::memcpy(&id, p_ + 1, 4);
            p_ += 5;
            Pend(id, &target, read);
            return;
        }
        const uint8_t r = NextRecord();
        if (r == Rec(RecordType::ObjectNull)) {
            target.reset();
            return;
        }
        if (r != Rec(RecordType::MemberReference)) Stop();
        Pend(I32(), &target, read);
    }

public:
    // --- objects: how each kind a member refers to is read when it comes ---
    template <class T>
    static void ReadArray(DirectReader& d, void* target, uint8_t r) {
        constexpr PrimitiveType type = FieldType<NullableArray<T>>::type.primitive;
        static_assert(PrimitiveSize(type) == sizeof(T) && !std::is_same_v<T, DateTime>);
        if (r != Rec(RecordType::ArraySinglePrimitive) || d.Left() < 5) Stop();
        int32_t n;
        std::memcpy(&n, d.p_, 4);
        if (n < 0 || d.p_[4] != static_cast<uint8_t>(type)) Stop();
        d.p_ += 5;
        const size_t bytes = static_cast<size_t>(n) * sizeof(T);
        if (bytes > d.Left()) Stop();
        d.Spend(static_cast<size_t>(n));
        auto& out = *static_cast<NullableArray<T>*>(target);
        if constexpr (std::is_same_v<T, bool>) {
            auto& a = out ? *out : out.emplace();
            if (!PackBools(d.p_, bytes, d.Left(), a)) Stop();
        } else {
            auto& a = out ? *out : out.emplace(static_cast<size_t>(n));
            a.resize(static_cast<size_t>(n));
            if (bytes) std::memcpy(a.data(), d.p_, bytes);
        }
        d.p_ += bytes;
    }

    static void ReadTextArray(DirectReader& d, void* target, uint8_t r) {
        if (r != Rec(RecordType::ArraySingleString)) Stop();
        const auto n = static_cast<uint32_t>(d.Count());
        d.Spend(n);
        auto& out = *static_cast<NullableArray<NullableString>*>(target);
        auto& a = out ? *out : out.emplace();
        a.resize(n);  // the texts a kept record has keep their room
        for (uint32_t i = 0; i < n;) {
            const uint8_t e = d.NextRecord();
            if (e == Rec(RecordType::ObjectNull)) {
                a[i++].reset();
            } else if (e == Rec(RecordType::ObjectNullMultiple256) || e == Rec(RecordType::ObjectNullMultiple)) {
                for (uint32_t k = d.NullRun(e, n - i); k; --k) a[i++].reset();
            } else {
                d.TextValue(e, a[i++]);
            }
        }
    }

    template <class R>
    static void ReadRecordArray(DirectReader& d, void* target, uint8_t r) {
        if (r != Rec(RecordType::BinaryArray)) Stop();
        if (d.U8() != static_cast<uint8_t>(BinaryArrayType::Single) || d.I32() != 1) Stop();
        const auto n = static_cast<uint32_t>(d.Count());
        if (d.U8() != static_cast<uint8_t>(BinaryType::Class) || !d.Name(R::kClassName)) Stop();
        const int32_t library = d.I32();
        if (std::find(d.libraries_.begin(), d.libraries_.end(), library) == d.libraries_.end()) Stop();
        d.Spend(n);
        auto& a = static_cast<NullableArray<std::shared_ptr<R>>*>(target)->emplace(n);
        for (uint32_t i = 0; i < n;) {
            const uint8_t e = d.NextRecord();
            if (e == Rec(RecordType::ObjectNull)) {
                ++i;
            } else if (e == Rec(RecordType::ObjectNullMultiple256) || e == Rec(RecordType::ObjectNullMultiple)) {
                i += d.NullRun(e, n - i);
            } else if (e == Rec(RecordType::MemberReference)) {
                d.Pend(d.I32(), &a[i], &ReadRecord<R>);
                ++i;
            } else {
                Stop();
            }
        }
    }

private:
    const uint8_t* begin_ = nullptr;
    const uint8_t* p_ = nullptr;
    const uint8_t* end_ = nullptr;
    size_t budget_ = 0;
    int32_t lastId_ = 0;
    int32_t lastLibrary_ = 0;
    std::vector<Pending> queue_;  // the objects referred to, in the order they must come: room for them
    size_t pending_ = 0;          // how many queue_ holds
    size_t head_ = 0;
    std::vector<TextAt> texts_;  // by increasing id
    std::vector<std::pair<int32_t, const ClassSchema*>> classes_;
    std::vector<int32_t> libraries_;
    static constexpr size_t kKeptRecords = 64;             // of each kind; see Kept
    static constexpr size_t kKeepBelow = size_t{1} << 20;  // the stream size up to which they are kept
    uint64_t run_ = 0;                                     // reads so far
    bool keep_ = true;                                     // whether this read's records are kept
};

DirectReader& Reader() {
    thread_local DirectReader reader;
    return reader;
}

}  // namespace

std::shared_ptr<GeneralData> NrbfDirectReader::ReadGeneralData(std::string_view bytes) {
    std::shared_ptr<GeneralData> root;
    if (!Reader().Run(bytes, &root, &DirectReader::ReadRecord<GeneralData>)) return nullptr;
    return root;
}

std::optional<std::vector<std::shared_ptr<LineData>>> NrbfDirectReader::ReadLineDataArray(std::string_view bytes) {
    NullableArray<std::shared_ptr<LineData>> root;
    if (!Reader().Run(bytes, &root, &DirectReader::ReadRecordArray<LineData>)) return std::nullopt;
    return root;
}

std::optional<EntireData> NrbfDirectReader::ReadEntireData(std::string_view bytes) {
    std::shared_ptr<EntireData> root;
    if (!Reader().Run(bytes, &root, &DirectReader::ReadRecord<EntireData>)) return std::nullopt;
    return std::move(*root);
}

}  // namespace nrbf
