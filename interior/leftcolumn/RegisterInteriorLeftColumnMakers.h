#pragma once

// The makers of the Interior left column (page 6) and of the Interior news window (page 7).
void RegisterInteriorLeftColumnMakers();
