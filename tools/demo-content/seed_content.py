"""Writes the demo journals, entries and tags of seed.sh into a Penwick store directory.

seed_content.py STORE_DIR PENWICK_STORE FORTUNES_DIR IMAGE_PATH

Records are written in the same form the application writes them (key order, null for an absent
optional value, local ISO-8601 date-times with milliseconds), one `penwick-store put` each.
The content is fixed apart from the dates, which count back from today so that the streak is
always current: a run of consecutive writing days ends today.
"""

import datetime
import json
import os
import random
import subprocess
import sys
import uuid

store_dir, store_tool, fortunes_dir, image_path = sys.argv[1:5]
rng = random.Random(1207)
now = datetime.datetime.now().replace(microsecond=0)
today = now.date()


def put(store, key, value):
    subprocess.run([store_tool, "put", store_dir, store, key, json.dumps(value, ensure_ascii=False)],
                   check=True, stdout=subprocess.DEVNULL)


def iso(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%S.") + "%03d" % (moment.microsecond // 1000)


def moment_on(days_ago, index):
    """A time on the day days_ago before today; today's times stay before now."""
    day = today - datetime.timedelta(days=days_ago)
    if days_ago == 0:
        start = datetime.datetime.combine(day, datetime.time())
        return max(start, now - datetime.timedelta(minutes=25 + 70 * index))
    return datetime.datetime.combine(day, datetime.time(rng.randint(7, 22), rng.randint(0, 59), rng.randint(0, 59)))


def read_fortunes(names):
    found = []
    for name in names:
        with open(os.path.join(fortunes_dir, name), encoding="utf-8", errors="replace") as f:
            for cookie in f.read().split("\n%\n"):
                lines = [line.rstrip() for line in cookie.strip("\n").split("\n")]
                text = "\n".join(lines).strip("\n")
                if 90 <= len(text) <= 420 and "%" not in text:
                    found.append(text)
    return found


cookies = read_fortunes(["wisdom", "people", "literature", "work", "food", "science", "pets", "love"])
rng.shuffle(cookies)


def body(paragraphs):
    """Fortune text of the given number of paragraphs, separated by an empty line."""
    return "\n\n".join(cookies.pop() for _ in range(paragraphs))


def plain_content(text):
    return json.dumps([{"insert": text + "\n"}], ensure_ascii=False, separators=(",", ":")), text + "\n"


# Journals: palette colours, one without colour; one favourite, one archived, one marked encrypted.
journal_specs = [
    dict(key="daily", title="Daily Pages", description="Morning pages and evening notes, every day.",
         color="D4A56A", favorite=True, days=(2, 0)),
    dict(key="reading", title="Reading Notes", description="Quotes and thoughts from books.",
         color="3498DB", days=(60, 2)),
    dict(key="ideas", title="Ideas", description="Half-formed plans worth keeping.",
         color=None, days=(45, 0)),
    dict(key="private", title="Private Thoughts", description=None,
         color="9B59B6", encrypted=True, days=(50, 1)),
    dict(key="travel", title="Lisbon Trip 2026", description="Ten days by the sea, October.",
         color="2ECC71", archived=True, days=(70, 40)),
]
journal_ids = {}
for spec in journal_specs:
    journal_id = str(uuid.UUID(int=rng.getrandbits(128), version=4))
    journal_ids[spec["key"]] = journal_id
    created_days, modified_days = spec["days"]
    put("journals", journal_id, {
        "id": journal_id,
        "title": spec["title"],
        "description": spec["description"],
        "color": spec["color"],
        "icon": None,
        "createdAt": iso(moment_on(created_days, 0)),
        "modifiedAt": iso(moment_on(modified_days, 1)),
        "isEncrypted": spec.get("encrypted", False),
        "isArchived": spec.get("archived", False),
        "isFavorite": spec.get("favorite", False),
    })

# Entries: (journal, days ago, title, tags, mood, pinned, bookmarked, paragraphs). Writing days
# run without a gap from eleven days ago to today; last week has days of one to four entries.
E = [
    ("daily", 0, "Slow start, good finish", ["morning", "work", "coffee", "focus", "gratitude"], "good", True, False, 2),
    ("daily", 0, "Notes before bed", ["sleep", "family"], "great", False, True, 1),
    ("daily", 1, "Rain all afternoon", ["weather", "reading"], "neutral", False, False, 1),
    ("daily", 2, "Long walk by the canal", ["walk", "health", "weather", "gratitude", "music"], "great", False, False, 2),
    ("daily", 2, "Lunch with Mara", ["friends", "food"], "good", False, False, 1),
    ("daily", 2, "The deadline moved again", ["work"], "bad", False, False, 1),
    ("daily", 3, "Bread, second attempt", ["cooking", "food"], "good", False, True, 1),
    ("daily", 3, "Short one", [], None, False, False, 1),
    ("daily", 4, "A quiet Sunday", ["family", "rest"], "great", False, False, 2),
    ("daily", 5, "Headache and a half-day", ["health"], "terrible", False, False, 1),
    ("daily", 6, "Market morning", ["food", "morning", "friends"], "good", False, False, 1),
    ("daily", 7, "What I want from this month", ["goals", "work", "health", "reading", "focus"], "neutral", True, False, 2),
    ("daily", 8, "Train delays", ["work", "commute"], "bad", False, False, 1),
    ("daily", 9, "Concert in the old church", ["music", "friends"], "great", False, True, 1),
    ("daily", 10, "Back to the routine", ["morning"], None, False, False, 1),
    ("daily", 11, "First day of the new notebook", ["goals", "gratitude"], "good", False, False, 1),
    ("daily", 14, "Tired but fine", ["sleep"], "neutral", False, False, 1),
    ("daily", 17, "Birthday dinner", ["family", "food", "gratitude"], "great", False, False, 2),
    ("daily", 24, "Letter to myself", [], "neutral", False, False, 2),
    ("daily", 30, "Cleaning out the shed", ["home"], "good", False, False, 1),
    ("reading", 2, "On patience", ["reading", "quotes"], None, False, True, 1),
    ("reading", 5, "Lines worth copying out", ["reading", "quotes", "poetry"], "good", False, False, 2),
    ("reading", 16, "Half-way through the novel", ["reading"], "neutral", True, False, 1),
    ("reading", 27, "Why I stopped reading it", ["reading"], "bad", False, False, 1),
    ("private", 1, "Things I did not say", [], "bad", False, False, 1),
    ("private", 19, "A decision", ["goals"], "neutral", False, False, 1),
    ("ideas", 6, "A small app for the allotment", ["ideas", "garden"], "good", False, False, 1),
    ("ideas", 21, "Workshop name list", ["ideas", "work"], None, False, False, 1),
    ("ideas", 33, "Things to try in the kitchen", ["ideas", "cooking", "food"], "great", False, False, 1),
    ("travel", 40, "Arrival", ["travel"], "great", False, False, 2),
    ("travel", 41, "Tram 28 and the castle", ["travel", "walk"], "good", False, True, 1),
    ("travel", 43, "Last evening", ["travel", "food", "gratitude"], "great", False, False, 1),
]

usage = {}
tag_names = {}
order_on_day = {}


def write_entry(journal, days_ago, title, tags, mood, pinned, bookmarked, content, plain):
    index = order_on_day.get(days_ago, 0)
    order_on_day[days_ago] = index + 1
    created = moment_on(days_ago, index)
    modified = min(now, created + datetime.timedelta(minutes=rng.randint(3, 90)))
    entry_id = str(uuid.UUID(int=rng.getrandbits(128), version=4))
    for tag in tags:
        usage[tag.lower()] = usage.get(tag.lower(), 0) + 1
        tag_names.setdefault(tag.lower(), tag)
    put("entries", entry_id, {
        "id": entry_id,
        "journalId": journal_ids[journal],
        "title": title,
        "content": content,
        "plainText": plain,
        "tags": tags,
        "mood": mood,
        "attachments": [],
        "createdAt": iso(created),
        "modifiedAt": iso(modified),
        "isPinned": pinned,
        "isBookmarked": bookmarked,
    })


for journal, days_ago, title, tags, mood, pinned, bookmarked, paragraphs in E:
    content, plain = plain_content(body(paragraphs))
    write_entry(journal, days_ago, title, tags, mood, pinned, bookmarked, content, plain)


# One entry with every kind of formatting: inline attributes on text, line attributes on the
# "\n" that ends each line, and an image embed. Adjacent inserts with the same attributes are
# merged, as the editor stores them.
def formatted_ops():
    ops = []

    def text(t, **attributes):
        ops.append({"insert": t, "attributes": attributes} if attributes else {"insert": t})

    def line_end(**attributes):
        text("\n", **attributes)

    text("Garden plan for the spring")
    line_end(header=1)
    text("The allotment is finally ours. This is the ")
    text("first", bold=True)
    text(" real plan, and it is ")
    text("mostly", italic=True)
    text(" realistic. Seeds from ")
    text("the co-op", color="#2ecc71")
    text(", tools from ")
    text("Dad's shed", background="#f1c40f")
    text(", watering via ")
    text("timer.set(06:30)", code=True)
    text(" and advice from ")
    text("the growers' forum", link="https://example.org/growers")
    text(".")
    line_end()
    text("Beds")
    line_end(header=2)
    text("North bed: potatoes")
    line_end(list="bullet")
    text("early variety first")
    line_end(list="bullet", indent=1)
    text("South bed: tomatoes and basil")
    line_end(list="bullet")
    text("Herb corner")
    line_end(list="bullet")
    text("Order of work")
    line_end(header=2)
    text("Clear the weeds")
    line_end(list="ordered")
    text("Dig in the compost")
    line_end(list="ordered")
    text("two barrows per bed")
    line_end(list="ordered", indent=1)
    text("Sow after the last frost")
    line_end(list="ordered")
    text("Shopping")
    line_end(header=3)
    text("Seed potatoes")
    line_end(list="checked")
    text("Canes and string")
    line_end(list="checked")
    text("Netting for the berries")
    line_end(list="unchecked")
    text("A proper rain gauge")
    line_end(list="unchecked")
    text(" ".join(cookies.pop().split()))
    line_end(blockquote=True)
    text("water_minutes = 12 if rain_mm < 2 else 0")
    line_end(**{"code-block": True})
    text("schedule(\"06:30\", water_minutes)")
    line_end(**{"code-block": True})
    text("The sketch from Sunday:")
    line_end()
    ops.append({"insert": {"image": image_path}})
    line_end()

    merged = []
    for op in ops:
        if (merged and isinstance(op["insert"], str) and isinstance(merged[-1]["insert"], str)
                and op.get("attributes") == merged[-1].get("attributes")):
            merged[-1]["insert"] += op["insert"]
        else:
            merged.append(op)
    return merged


ops = formatted_ops()
plain = "".join(op["insert"] if isinstance(op["insert"], str) else "\ufffc" for op in ops)
write_entry("ideas", 0, "Garden plan for the spring", ["garden", "ideas", "goals", "health", "food"], "great",
            True, True, json.dumps(ops, ensure_ascii=False, separators=(",", ":")), plain)

# Tag records for every name used, with the number of entries that carry it.
for lower, count in sorted(usage.items()):
    tag_id = str(uuid.UUID(int=rng.getrandbits(128), version=4))
    put("tags", tag_id, {"id": tag_id, "name": tag_names[lower], "color": None, "usageCount": count})

print("seeded %d journals, %d entries, %d tags into %s" % (len(journal_specs), len(E) + 1, len(usage), store_dir))
