// Process-wide objects: created on first use, kept until the process ends.
//
// Every process-wide object of the library (the asset manager, the catalog,
// the device database connection, the processor feature record, the path
// overrides, the system object) lives in one ProcessWide<T> slot, declared
// at namespace scope next to the code that owns it:
//
//   ProcessWide<Localization> g_catalog;
//
//   Localization* Localization::Instance() {
//     return g_catalog.Get([] { return LoadEnglishCatalog(); });
//   }
//
// First use is safe from several threads: one thread creates the object
// while the others wait, and all of them get the finished object. A creation
// that throws, or that yields nothing (a record whose source cannot be read
// yet), stores nothing, so the next call tries again. Once the object exists
// a call costs one atomic load.
//
// The slot is constant-initialised and never destroyed, so it works before
// main and while static objects are being destroyed; its object is never
// freed (the process ends with it).
//
// Tests swap the object with ScopedProcessWideOverride, which puts the
// previous object back when it goes out of scope. Each module offers its own
// override class in its `internal` namespace, where the module knows what
// else must happen around the swap.
#ifndef PACEMETER_BASE_PROCESS_WIDE_H_
#define PACEMETER_BASE_PROCESS_WIDE_H_

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

namespace pacemeter {

template <typename T>
class ProcessWide {
 public:
  constexpr ProcessWide() = default;
  ProcessWide(const ProcessWide&) = delete;
  ProcessWide& operator=(const ProcessWide&) = delete;

  // The object, made by `create` (a callable returning std::unique_ptr<T>)
  // on the first call; nullptr while `create` yields nothing.
  template <typename Create>
  T* Get(Create&& create) {
    if (T* object = object_.load(std::memory_order_acquire))
      return object;
    std::lock_guard<std::mutex> hold(lock_);
    T* object = object_.load(std::memory_order_relaxed);
    if (object == nullptr) {
      object = std::forward<Create>(create)().release();
      object_.store(object, std::memory_order_release);
    }
    return object;
  }

  // The object when it has been created, else nullptr; never creates.
  [[nodiscard]] T* GetIfCreated() const { return object_.load(std::memory_order_acquire); }

  // Puts `replacement` in the slot (nullptr: the next Get creates afresh)
  // and hands the previous object to the caller. Not for use while other
  // threads use the object.
  std::unique_ptr<T> Exchange(std::unique_ptr<T> replacement) {
    std::lock_guard<std::mutex> hold(lock_);
    return std::unique_ptr<T>(object_.exchange(replacement.release(), std::memory_order_acq_rel));
  }

 private:
  std::atomic<T*> object_{nullptr};
  std::mutex lock_;
};

// For tests: while it lives, `slot` holds `replacement` (by default nothing,
// so the next use creates a fresh object); then the override's object is
// destroyed and the previous one is back.
template <typename T>
class ScopedProcessWideOverride {
 public:
  explicit ScopedProcessWideOverride(ProcessWide<T>& slot, std::unique_ptr<T> replacement = nullptr)
      : slot_(slot), previous_(slot.Exchange(std::move(replacement))) {}
  ~ScopedProcessWideOverride() { slot_.Exchange(std::move(previous_)); }
  ScopedProcessWideOverride(const ScopedProcessWideOverride&) = delete;
  ScopedProcessWideOverride& operator=(const ScopedProcessWideOverride&) = delete;

 private:
  ProcessWide<T>& slot_;
  std::unique_ptr<T> previous_;
};

}  // namespace pacemeter

#endif  // PACEMETER_BASE_PROCESS_WIDE_H_
