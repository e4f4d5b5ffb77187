#pragma once

class QObject;

// Memory the client has freed stays with the process: the allocator keeps the pages of a heap whose top is
// still in use, and a closed web view or an edition's pages free tens of megabytes in the middle of it. These
// hand such pages back to the system, so that the client's memory follows what it holds. GUI thread.
namespace FreedMemory {

// Hands the heap's free pages back shortly; the calls of one burst of work (a page switch, a closed popup)
// make one.
void ReturnSoon();
// The same, once the object has been deleted.
void ReturnAfterDeletion(QObject* object);
// Deletes the object later (deleteLater) and hands back what it held once it is gone.
void DeleteLater(QObject* object);

} // namespace FreedMemory
