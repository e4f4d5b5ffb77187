#pragma once

// The client's memory after a child process was forked from it. A fork leaves every private page of the
// client shared with the child, copy-on-write, and it stays marked so after the child has gone on to another
// program: the client's next write to each page takes a fault, one per page. The web engine forks the
// client itself, twice, as it starts (its helper processes), and then the first show or hide of a page of
// widgets wrote to some 1,300 pages; on a virtual machine a fault cost 15 microseconds, and the click that
// switched the page 20 ms of its 40. Unshare takes those faults for the pages the client holds, in one pass
// on the thread that calls it, without the faults' own cost (the system resolves them in place of a write),
// and changes nothing the pages hold: a worker runs it once the engine has started.
namespace ForkedPages {

struct Result {
    long pages = 0;  // pages made the client's own again
    long failed = 0; // runs of pages the system refused (gone meanwhile, or a system without the means)
};

// Makes every page the client holds in its private writable memory its own again; pages it has never
// touched stay untouched, and pages a child that still lives shares stay shared (the pass grows no memory).
// Any thread; never throws.
Result Unshare();

} // namespace ForkedPages
