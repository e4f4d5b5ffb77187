#pragma once

// The menu codes shared by the page manager and the mini column.
namespace MiniMenuCodes {
constexpr int kNone = 1000000;
constexpr int kMyModels = 1000003;    // page 314
constexpr int kProjects = 1000005;    // page 315
constexpr int kCollections = 1000006; // page 316
} // namespace MiniMenuCodes
