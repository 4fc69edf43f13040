// The process-wide registry of the assets packed in pacemeter.qbox.
//
// MINIMAL FORM: this is the interface the launcher calls, with no archive
// reader behind it yet (LoadArchive loads nothing). The asset-archive module
// replaces this file and asset_manager.cc.
#ifndef PACEMETER_BASE_ASSET_MANAGER_H_
#define PACEMETER_BASE_ASSET_MANAGER_H_

#include <string>

class AssetManager {
 public:
  // The manager, created on first use.
  static AssetManager* Instance();

  // True when an asset of that name is registered (ASCII case ignored).
  bool Contains(const std::string& name);

 private:
  AssetManager() = default;
};

// Loads every asset of the archive beside the executable into the manager.
// Minimal form: there is no reader yet, so nothing loads and the result is
// false.
bool LoadArchive(const std::string& archive_name, AssetManager* manager);

#endif  // PACEMETER_BASE_ASSET_MANAGER_H_
