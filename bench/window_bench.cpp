// SPDX-License-Identifier: MIT
// How long the window takes to convert a pasted megabyte: handler, code-page mapping and all.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "Unit1.h"
#include "VclQt.h"

namespace {

// Times the form's button handlers on texts of 2^20 characters, calling them directly instead of
// through clicks. Each benchmark hands one text and a direction to Convert, which fills both edits
// before the timed loop, so building the form stays outside the measurement. The form's widgets
// need a live QApplication, so main creates that before running the benchmarks.
constexpr qsizetype kMegabyte = 1 << 20;

void Convert(benchmark::State& state, const QString& number, const QString& code, bool encode) {
    TForm1 form;
    Widget(form.Edit1)->setText(number);
    Widget(form.Edit2)->setText(code);
    for (auto _ : state) {
        if (encode)
            form.Button1Click(nullptr);
        else
            form.Button2Click(nullptr);
    }
    // size() counts UTF-16 units, so each character counts as one byte: 1,048,573 zeros plus "885"
    // make 1 MiB per iteration.
    state.SetBytesProcessed(state.iterations() * (encode ? number.size() : code.size()));
}

void EncodeMegabyteOfDigits(benchmark::State& state) {
    Convert(state, QString(kMegabyte - 3, QLatin1Char('0')) + QStringLiteral("885"), {}, true);
}
void DecodeMegabyteOfSymbols(benchmark::State& state) {
    Convert(state, {}, QString(kMegabyte - 2, QLatin1Char('0')) + QStringLiteral("HZ"), false);
}
// The worst invalid text: every byte is read before the last one fails.
void EncodeMegabyteEndingInALetter(benchmark::State& state) {
    Convert(state, QString(kMegabyte - 1, QLatin1Char('0')) + QStringLiteral("x"), {}, true);
}
void DecodeMegabyteOutsideTheCodePage(benchmark::State& state) {
    Convert(state, {}, QString(kMegabyte, QChar(u'\u6C49')), false);
}
BENCHMARK(EncodeMegabyteOfDigits)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeMegabyteOfSymbols)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeMegabyteEndingInALetter)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeMegabyteOutsideTheCodePage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication constructor, which picks the platform plugin; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
