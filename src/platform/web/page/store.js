// The profile's durable store in the page, Module.eqStore: IndexedDB database "equipoise",
// object store "profile" (the profile's items, "equipoise.<key>" -> decimal text, as
// localStorage held them) and "meta" ("owner": the tab that saves; "migrated": when the
// localStorage profile was copied in). It runs with the game's script, so the read is under way
// while the game's code and data download; the game scene's load waits until it is in.
//
// Start: one read-write transaction names this tab the owner, copies the localStorage profile
// in once (localStorage is left as it was) and reads every item. A storage that refuses that
// write (full) is read in a read-only transaction instead: the profile shows, nothing is saved.
// A browser without a usable IndexedDB ("missing") leaves the store to localStorage.
//
// Each frame's changes are one transaction ("strict": on disk when it completes) that first
// checks that this tab is still the owner. The newest tab plays: a tab opened later takes the
// owner record in its start transaction and says so on a BroadcastChannel; an older tab stops
// writing at once, and a commit of its that was already on the way finds another owner and
// aborts, so an older copy never overwrites a newer one. After a refused commit nothing more is
// written: a later frame's values stored without the refused one's would tear it.
(function () {
  "use strict";
  var PREFIX = "equipoise.";
  var store = {
    state: "reading",   // "reading", "ready" or "missing"
    items: [],          // [key, text] as read
    writable: false,    // the start transaction was stored
    failure: "",        // "", "full" or "elsewhere": why writing stopped
    tab: Date.now().toString(36) + "-" + Math.random().toString(36).slice(2),
    commits: 0,         // transactions completed (for the tests)
    db: null
  };
  Module["eqStore"] = store;

  var channel = null;
  try {
    channel = new BroadcastChannel("equipoise-profile");
    channel.onmessage = function (e) {
      if (e.data && e.data.owner && e.data.owner !== store.tab) stop("elsewhere");
    };
  } catch (e) {
  }

  function stop(why) {
    store.writable = false;
    // Another tab taking over is the one to tell, whatever stopped the writes before.
    if (!store.failure || why === "elsewhere") store.failure = why;
  }

  // The localStorage profile of the builds before this one.
  function localProfile() {
    var items = [];
    try {
      var ls = window.localStorage;
      for (var i = 0; i < ls.length; ++i) {
        var k = ls.key(i);
        if (k !== null && k.indexOf(PREFIX) === 0) items.push([k, ls.getItem(k)]);
      }
    } catch (e) {
    }
    return items;
  }

  function announce() {
    try {
      if (channel) channel.postMessage({ owner: store.tab });
    } catch (e) {
    }
  }

  function ready(items, writable) {
    store.items = items;
    store.writable = writable;
    if (!writable) stop("full");
    store.state = "ready";
    announce();
  }

  function missing(why) {
    if (store.state !== "reading") return;
    console.log("profile store: no IndexedDB (" + why + "); the profile stays in localStorage");
    store.state = "missing";
    announce();
  }

  // Every item of the profile store, in the transaction given, then done(items).
  function readAll(tx, done) {
    var items = [];
    var cursor = tx.objectStore("profile").openCursor();
    cursor.onsuccess = function () {
      var c = cursor.result;
      if (!c) return done(items);
      if (typeof c.key === "string" && typeof c.value === "string") items.push([c.key, c.value]);
      c.continue();
    };
  }

  // The read-only way in, when the start transaction could not be stored.
  function readOnly(db) {
    var tx;
    try {
      tx = db.transaction(["profile", "meta"], "readonly");
    } catch (e) {
      return missing(String(e));
    }
    var items = null, migrated = false;
    var m = tx.objectStore("meta").get("migrated");
    m.onsuccess = function () { migrated = m.result !== undefined; };
    readAll(tx, function (got) { items = got; });
    tx.oncomplete = function () {
      // Not copied in yet: today's localStorage profile is what the player has.
      ready(migrated ? items : localProfile(), false);
    };
    tx.onabort = function () { missing("the read was refused"); };
  }

  function start(db) {
    store.db = db;
    // Whoever upgrades the database later asks this tab to let go.
    db.onversionchange = function () { db.close(); stop("elsewhere"); };
    var tx;
    try {
      tx = db.transaction(["profile", "meta"], "readwrite", { durability: "strict" });
    } catch (e) {
      return missing(String(e));
    }
    var items = null, refused = false;
    tx.oncomplete = function () { ready(items, true); };
    tx.onabort = function () {
      if (refused) return;
      refused = true;
      console.log("profile store: the start was not stored (" +
                  (tx.error ? tx.error.name : "aborted") + "); reading only");
      readOnly(db);
    };
    // A request the browser refuses at once (the transaction already ended) ends it.
    function guarded(f) {
      try {
        f();
      } catch (e) {
        try {
          tx.abort();
        } catch (e2) {
        }
      }
    }
    guarded(function () {
      var meta = tx.objectStore("meta");
      meta.put(store.tab, "owner");
      var m = meta.get("migrated");
      m.onsuccess = function () {
        guarded(function () {
          if (m.result === undefined) {
            var profile = tx.objectStore("profile");
            localProfile().forEach(function (kv) { profile.put(kv[1], kv[0]); });
            meta.put(new Date().toISOString(), "migrated");
          }
          readAll(tx, function (got) { items = got; });
        });
      };
    });
  }

  try {
    var open = window.indexedDB.open("equipoise", 1);
    open.onupgradeneeded = function () {
      var db = open.result;
      if (!db.objectStoreNames.contains("profile")) db.createObjectStore("profile");
      if (!db.objectStoreNames.contains("meta")) db.createObjectStore("meta");
    };
    open.onsuccess = function () { start(open.result); };
    open.onerror = function () { missing(open.error ? open.error.name : "open failed"); };
  } catch (e) {
    missing(String(e));
  }

  // One frame's changes, [[key, text or null], ...], in one transaction. False when this tab
  // no longer writes.
  store.commit = function (changes) {
    if (!store.writable || !store.db) return false;
    var tx;
    try {
      tx = store.db.transaction(["profile", "meta"], "readwrite", { durability: "strict" });
    } catch (e) {
      stop("full");
      return false;
    }
    var owner = tx.objectStore("meta").get("owner");
    owner.onsuccess = function () {
      // Transactions run in turn: this one starts after any other tab's start has completed,
      // and after this tab's earlier commits have completed or been refused.
      if (owner.result !== store.tab) {
        stop("elsewhere");
        return tx.abort();
      }
      if (!store.writable) return tx.abort();
      try {
        var profile = tx.objectStore("profile");
        changes.forEach(function (c) {
          if (c[1] === null) profile.delete(c[0]);
          else profile.put(c[1], c[0]);
        });
      } catch (e) {
        // Refused at once (the transaction already ended): nothing of it is stored.
        try {
          tx.abort();
        } catch (e2) {
        }
      }
    };
    tx.oncomplete = function () { store.commits++; };
    tx.onabort = function () {
      if (store.failure !== "elsewhere") {
        console.log("profile store: a commit was refused (" +
                    (tx.error ? tx.error.name : "aborted") + ")");
        stop("full");
      }
    };
    return true;
  };
})();

// This tab no longer saves (the game was opened again elsewhere): a box over the game says so and
// offers to play here instead, which starts the page again as the newest tab. A page may show it
// its own way.
if (!Module["onequipoiseelsewhere"]) {
  Module["onequipoiseelsewhere"] = function (text) {
    if (document.getElementById("elsewhere")) return;
    var box = document.createElement("div");
    box.id = "elsewhere";
    box.setAttribute("role", "alert");
    box.style.cssText = "position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;" +
      "align-items:center;justify-content:center;gap:18px;padding:24px;text-align:center;" +
      "background:rgba(27,21,48,.94);color:#fff;font:18px/1.4 system-ui,sans-serif";
    var p = document.createElement("p");
    p.textContent = text;
    var play = document.createElement("button");
    play.textContent = "Play here";
    play.style.cssText = "min-width:160px;min-height:48px;border:0;border-radius:12px;" +
      "background:#f6c448;color:#1b1530;font:bold 18px system-ui,sans-serif";
    play.onclick = function () { location.reload(); };
    box.appendChild(p);
    box.appendChild(play);
    document.body.appendChild(box);
  };
}
