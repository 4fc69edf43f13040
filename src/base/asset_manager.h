// The process-wide registry of assets, filled from the asset archive.
//
// At start-up the launcher calls LoadArchive("pacemeter.qbox", ...), which
// reads the archive's index and every asset's stored bytes and registers one
// FileAsset per entry. Afterwards anyone asks the manager by name:
//
//   AssetManager::Instance()->GetFileAsset("L10N/EN.JSON")  // finds "l10n/en.json"
//   AssetManager::Instance()->FindFileAssets("l10n/.*")      // case-sensitive, whole name
//
// Assets are keyed by their kind's prefix, ":" and the ASCII-lower-cased name
// ("file:gadget/gadget.db"), so lookups by name ignore letter case while each
// asset keeps its name as stored. The manager owns every registered asset
// until the process ends and decompresses a compressed one the first time it
// hands it out, under its one lock, so concurrent first lookups decompress
// once. Failed lookups log the error and raise LoggedError carrying the same
// text.
#ifndef PACEMETER_BASE_ASSET_MANAGER_H_
#define PACEMETER_BASE_ASSET_MANAGER_H_

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/file_asset.h"
#include "base/process_wide.h"

namespace pacemeter {

class ArchiveFile;
class AssetManager;

namespace internal {
// What LoadArchive does once the archive is open: reads the index from
// `archive`, then one FileAsset per entry in index order, registering each
// with `manager`. False when the header or index cannot be read, an entry's
// stored bytes cannot be read (later entries are left alone), or the index
// is damaged after its last whole entry (every whole entry is registered
// first). Tests hand it an archive held in memory.
bool LoadArchiveAssets(ArchiveFile& archive, AssetManager* manager);
}  // namespace internal

class AssetManager {
 public:
  AssetManager(const AssetManager&) = delete;
  AssetManager& operator=(const AssetManager&) = delete;
  ~AssetManager();

  // The manager, created on first use (safe against concurrent first use).
  static AssetManager* Instance();

  // Enters `asset` under the key of its type and `name`. The manager takes
  // the asset and returns nothing; when the key is taken, the first
  // registration stays and the asset comes back to the caller.
  //   Register("a", std::move(x)) -> nullptr      (the manager owns x)
  //   Register("A", std::move(y)) -> y            ("file:a" is taken)
  [[nodiscard]] std::unique_ptr<Asset> Register(const std::string& name,
                                                std::unique_ptr<Asset> asset);

  // True when a file asset of that name is registered (ASCII case ignored).
  bool Contains(const std::string& name);

  // The registered file asset, decompressed. Raises LoggedError "Unable to
  // find asset "file:<lower-cased name>"." or "Unable to decompress asset
  // "<name>".", and std::runtime_error "Incorrect asset type; expecting
  // kAssetTypeFile".
  FileAsset* GetFileAsset(const std::string& name);

  // nullptr when Contains is false, otherwise GetFileAsset (which may raise).
  FileAsset* FindFileAsset(const std::string& name);

  // Every file asset whose stored name matches the ECMAScript `pattern` as a
  // whole, case-sensitively, in key order, each decompressed. An invalid
  // pattern raises std::regex_error; otherwise errors as GetFileAsset.
  //   pattern "l10n/.*" matches "l10n/en.json" but not "L10N/en.json"
  //   pattern "l10n" matches neither
  std::vector<FileAsset*> FindFileAssets(const std::string& pattern);

 private:
  friend bool LoadArchive(const std::string& archive_name, AssetManager* manager);

  AssetManager() = default;

  std::map<std::string, std::unique_ptr<Asset>> assets_;
  std::mutex lock_;
  // Archives loaded completely, in loading order. Unguarded: loading happens
  // on the main thread before other threads use the manager.
  std::vector<std::string> loaded_archives_;
};

// Loads the archive `archive_name` (beside the executable) into `manager`
// once: true when it is loaded now or was loaded before under that name.
// A missing or damaged archive gives false; assets registered from entries
// before the damage stay registered, and a later call reads the archive
// again. Never allocates more than the archive's length while loading.
bool LoadArchive(const std::string& archive_name, AssetManager* manager);

namespace internal {
// For tests: a fresh, empty manager while it lives; then the previous one,
// with its assets and loaded archives, is back. Declare it before anything
// that keeps pointers into the assets (a device database connection), so
// that it ends after them.
class ScopedAssetManagerForTesting : public ScopedProcessWideOverride<AssetManager> {
 public:
  ScopedAssetManagerForTesting();
};
}  // namespace internal

}  // namespace pacemeter

#endif  // PACEMETER_BASE_ASSET_MANAGER_H_
