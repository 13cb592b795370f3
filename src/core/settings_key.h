// Where the settings live in the registry. Pure, so that the store and the
// checker that reads what it stored name the same key.
#pragma once

// The settings' key under HKEY_CURRENT_USER is this prefix and the plug-in's
// base name (its DLL's file name up to the first dot).
constexpr char kSettingsKeyPrefix[] = "Software\\EmSoft\\EmEditorPlugIns\\";
