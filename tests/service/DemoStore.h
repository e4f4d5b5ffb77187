#pragma once

#include <QString>

class SampleData;

// What the demo and tools/screens find in the local store of the sample account before it signs in, written
// through the client's own store: unread news and a transfer history of downloads and uploads. The local
// store must be open (its data folder set); the rows belong to the user SignedInUser names.
namespace DemoStore {

// The sample service's news but the newest (which the service pushes) as unread news, and no pushed
// message shown yet, so the sample's pushed message pops up after the next sign-in. Earlier copies of these
// messages are replaced, read or not. staticBase is the static role's address ending in "/".
void SeedNews(const QString& staticBase);

// Records 1 to 11 of the transfer history, replacing earlier ones of those ids: finished downloads of a
// model file (its file under folder), of a file that has gone and of a folder; a failed download that can
// be started again; a finished and a failed upload; and one upload of each reason the pre-check gives. A
// model file's record is named as the client names its downloads, after the sample's model its key fetches.
void SeedTransferHistory(const SampleData& sample, const QString& folder);

// The sample's first twelve models and first six textures as downloaded to this computer (the local store's
// downloaded models, which the Interior edition's "本地下载" lists), replacing earlier rows of those ids, each
// with its file in the download folder as the service sends it (a file already there is kept). A model
// whose file cannot be written is not marked. staticBase is the static role's address ending in "/".
void SeedDownloads(const SampleData& sample, const QString& staticBase);

} // namespace DemoStore
