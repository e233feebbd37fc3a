// A sync pass over 1000 new contacts (each geocoded and converted by the embedded portal), then
// over the same 1000 contacts again (all known: one select and one update each).
#include "directory/AddressBook.h"
#include "directory/DirectoryStore.h"
#include "directory/SyncPass.h"
#include "platform/ContactStore.h"
#include "support/PortalServer.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {
// This is both the number of contacts the environment creates and the per-pass count that report
// turns into contacts_per_s.
constexpr int Contacts = 1000;

// Neighbourhoods the portal's geocoder knows, each with lot numbers 1 to 100.
const char* const Neighbourhoods[][2] = {
    {"강남구", "역삼동 "},    {"마포구", "서교동 "},     {"중구", "명동2가 "},
    {"종로구", "종로1가 "},   {"영등포구", "여의도동 "}, {"송파구", "잠실동 "},
    {"성동구", "성수동1가 "}, {"서초구", "반포동 "},     {"관악구", "신림동 "},
    {"용산구", "이태원동 "},
};

// Members are built in declaration order, so home exists before contacts is initialized from its
// path. Both benchmarks share one instance, which is why the second pass finds the contacts
// already known.
struct Environment {
    Environment() : contacts(home.filePath(QStringLiteral("contacts"))) {
        portal.useForAllServices();
        directory.open();
        for (int i = 0; i < Contacts; ++i) {
            Contact contact;
            contact.lastName = QStringLiteral("김");
            contact.firstName = QString::number(i);
            // Contact i takes neighbourhood i % 10 and lot i / 10 + 1, giving lots 1 to 100. For
            // example, i = 237 gives 서초구, 반포동 24.
            const auto& place = Neighbourhoods[i % 10];
            contact.business = {QStringLiteral("서울시"), QString::fromUtf8(place[0]),
                                QString::fromUtf8(place[1]) + QString::number(i / 10 + 1)};
            contacts.create(&contact);
        }
        book = std::make_unique<AddressBook>(nullptr, contacts, directory);
    }

    TestHome home;
    PortalServer portal;
    DirectoryStore directory;
    ContactStore contacts;
    std::unique_ptr<AddressBook> book;
};

// On the first call the application is constructed before the environment. argc and argv are
// static so they outlive the application.
Environment& environment() {
    static int argc = 1;
    static char name[] = "bench_Sync";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static Environment shared;
    return shared;
}

// Runs one pass until its finished signal and counts the outcomes reported as Stored. If start
// fails, the loop never runs and 0 is returned.
int runPass(AddressBook& book) {
    SyncPass pass(book);
    QEventLoop loop;
    int stored = 0;
    QObject::connect(&pass, &SyncPass::contactSynced, [&](const ContactSyncOutcome& outcome) {
        stored += outcome.result == ContactSyncOutcome::Stored ? 1 : 0;
    });
    QObject::connect(&pass, &SyncPass::finished, &loop, &QEventLoop::quit);
    if (pass.start())
        loop.exec();
    return stored;
}

// ru_maxrss is the process's peak so far, in kilobytes on Linux, so it includes setup and any
// earlier benchmark.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void report(benchmark::State& state, int stored) {
    state.counters["contacts_per_s"] = benchmark::Counter(Contacts, benchmark::Counter::kIsRate);
    state.counters["stored"] = stored;
    state.counters["peak_MB"] = peakMegabytes();
}

void NewContacts(benchmark::State& state) {
    Environment& env = environment();
    if (!env.portal.isRunning()) {
        state.SkipWithError("the embedded portal did not start");
        return;
    }
    int stored = 0;
    for (auto _ : state)
        stored = runPass(*env.book);
    report(state, stored);
}

void KnownContacts(benchmark::State& state) {
    Environment& env = environment();
    int stored = 0;
    for (auto _ : state)
        stored = runPass(*env.book);
    report(state, stored);
}
} // namespace

// One iteration each, in this order: KnownContacts relies on NewContacts having stored every
// contact.
BENCHMARK(NewContacts)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(KnownContacts)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
