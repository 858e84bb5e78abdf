#include "platform/web/browser/BrowserTransfer.h"

#include <emscripten.h>

#include <cstdlib>

namespace eq::web {

namespace {

// The answers wait in Module.eqTransferInbox as {source, ok, text}. The bodies are JavaScript,
// which the formatter would take for C++.
// clang-format off
EM_JS(int, eq_transfer_copy, (const char* text), {
    var t = UTF8ToString(text);
    // A hidden, read-only field copied from at once answers whether the copy took; the
    // asynchronous clipboard of newer browsers is the fallback.
    var copied = false;
    try {
        var area = document.createElement("textarea");
        area.value = t;
        area.setAttribute("readonly", "");
        area.style.position = "fixed";
        area.style.left = "-9999px";
        document.body.appendChild(area);
        area.select();
        copied = document.execCommand("copy");
        document.body.removeChild(area);
    } catch (e) {
    }
    if (!copied && navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(t).catch(function(){});
        copied = true;
    }
    return copied ? 1 : 0;
});

EM_JS(int, eq_transfer_save, (const char* text, const char* name), {
    try {
        var blob = new Blob([UTF8ToString(text) + "\n"], {
            type:
                "text/plain"
        });
        var a = document.createElement("a");
        a.href = URL.createObjectURL(blob);
        a.download = UTF8ToString(name);
        a.style.display = "none";
        document.body.appendChild(a);
        a.click();
        setTimeout(
            function() {
                URL.revokeObjectURL(a.href);
                a.remove();
            },
            1000);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, eq_transfer_request, (int source), {
    function answer(ok, text) {
        (Module.eqTransferInbox = Module.eqTransferInbox || [])
            .push({source : source, ok : ok, text : text || ""});
    }
    if (source == 0) {
        var text = window.prompt("Paste your save code:", "");
        if (text !== null) answer(true, text);
        return;
    }
    var input = document.createElement("input");
    input.type = "file";
    input.accept = ".txt,text/plain";
    input.style.display = "none";
    input.addEventListener(
        "change", function() {
            var file = input.files && input.files[0];
            input.remove();
            if (!file) return;
            // A save code is a line; a large file is no save code and is not read.
            if (file.size > 65536) {
                answer(false, "");
                return;
            }
            file.text().then(
                function(t) { answer(true, t); }, function() { answer(false, ""); });
        });
    document.body.appendChild(input);
    input.click();
});

// The oldest answer as a malloc'd text, its source and whether it was read; null when none.
EM_JS(char*, eq_transfer_take, (int* source, int* ok), {
    var box = Module.eqTransferInbox;
    if (!box || !box.length) return 0;
    var a = box.shift();
    HEAP32[source >> 2] = a.source;
    HEAP32[ok >> 2] = a.ok ? 1 : 0;
    var n = lengthBytesUTF8(a.text) + 1;
    var p = _malloc(n);
    stringToUTF8(a.text, p, n);
    return p;
});

// clang-format on

}  // namespace

bool BrowserTransfer::Copy(const std::string& text) {
    return eq_transfer_copy(text.c_str()) != 0;
}

std::string BrowserTransfer::Save(const std::string& text) {
    return eq_transfer_save(text.c_str(), kFileName) ? kFileName : "";
}

void BrowserTransfer::Request(Source source) {
    eq_transfer_request(source == Source::Clipboard ? 0 : 1);
}

std::optional<SaveTransfer::Received> BrowserTransfer::Take() {
    int source = 0, ok = 0;
    char* text = eq_transfer_take(&source, &ok);
    if (!text) return std::nullopt;
    Received answer;
    answer.source = source == 0 ? Source::Clipboard : Source::File;
    answer.ok = ok != 0;
    answer.text = text;
    std::free(text);
    return answer;
}

}  // namespace eq::web
