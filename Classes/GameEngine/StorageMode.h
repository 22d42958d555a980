#pragma once
#include <cstdint>

/// Where DataManager sends saves and takes loads from. The game only uses Local.
enum class StorageMode : int32_t {
    Local = 0,     ///< the engine's key-value store, enciphered when asked
    Cloud = 1,     ///< a JSON document pushed whole to the services kit's cloud save
    Database = 2,  ///< nowhere: saves are dropped, loads give their default
};
