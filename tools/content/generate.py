#!/usr/bin/env python3
"""Writes the game's table assets: hotels, levels and the feature tables.

Run from anywhere: python3 tools/content/generate.py
The output under assets/ is committed; the build does not run this script.

Item ids: hotel h, kind k, number n -> h * 10000 + k * 100 + n, unique across hotels.
The tip table of hotel h has the id 2000999 + 1000 * h. Kind codes are listed in KIND.
"""
import json
import os
import random
from collections import OrderedDict

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
LEVELS_PER_HOTEL = 30
MAX_ITEM_LEVEL = 5
LEAVE_RULE_LEVEL = 15  # from this level a guest who leaves unserved from a line breaks the level
DESK_PATIENCE_EXTRA = 16.0  # seconds of patience in the desk lines beyond the design's base
ROOM_TOP_GEMS, STATION_TOP_GEMS, TIP_TOP_GEMS = 2, 3, 4  # gems of the step to an item's top level
LATE_LEVEL = 21  # a hotel's last ten levels: their coin objectives need upgraded items
# Coins a guest must leave there, plus LATE_COINS_PER_HOTEL per hotel number: fully upgraded items
# earn 37 to 49 a guest there, items at level 1 only 15 to 25.
LATE_COINS_PER_GUEST, LATE_COINS_PER_HOTEL = 28, 2
# Guests who bring a companion (they take a double room only): from this level of each hotel on,
# a share of the guests rising from the first to the last share over the hotel's remaining levels.
COMPANION_FIRST_LEVEL = {1: 8, 2: 6, 3: 5}
COMPANION_SHARE_FIRST, COMPANION_SHARE_LAST = 0.12, 0.3
COMPANION_SEED = 7919  # the companions' own draws leave the other guest fields as they were

# Kind codes of item ids; stations are 10 and above.
KIND = OrderedDict([
    ("Room", 1), ("Ingredient", 2),
    ("Desk", 10), ("CleanRoom", 11), ("Kitchen", 12), ("ToppingMachine", 13), ("CheeseMachine", 14),
    ("KebabMachine", 15), ("WaterMachine", 16), ("WaterManualMachine", 17), ("SimplePreCheckInMachine", 18),
    ("WelcomeGate", 19), ("FlowerGarden", 20), ("SouvenirStall", 21), ("SouvenirRefillMachine", 22),
    ("FloatStorage", 23), ("TaxiMachine", 24),
])

# Guest stages and the station kinds that serve them.
ROLE_KINDS = {
    "preCheckIn": ("SimplePreCheckInMachine", "WelcomeGate"),
    "preOrder": ("FlowerGarden",),
    "preCheckOut": ("SouvenirStall",),
    "postOrder": ("FloatStorage", "TaxiMachine"),
}


def item_id(hotel, kind, n):
    return hotel * 10000 + KIND[kind] * 100 + n


def tip_id(hotel):
    return 2000999 + 1000 * hotel


def upgrades(base_price, top_gems):
    # Element L is the step from level L to L + 1; element 0 is never read. Upgrades are bought
    # with the coins the levels pay; the step to the top level also costs `top_gems` gems on top
    # of its coins (the gems the gift boxes give).
    prices = [0] + [base_price * (2 ** i) for i in range(MAX_ITEM_LEVEL - 1)]
    gems = [0] * (MAX_ITEM_LEVEL - 1) + [top_gems]
    minutes = [0, 5, 15, 30, 60]
    return prices, gems, minutes


def item(hotel, kind, n, name, unlock, price, gem):
    prices, gems, minutes = upgrades(price, gem)
    return OrderedDict([
        ("id", item_id(hotel, kind, n)), ("level", 1), ("unlock", unlock), ("name", name),
        ("upgradePrices", prices), ("upgradeGem", gems), ("upgradeDuration", minutes),
    ])


def falling(start, step, floor=0.5):
    return [round(max(floor, start - step * i), 2) for i in range(MAX_ITEM_LEVEL)]


def rising(start, step):
    return [start + step * i for i in range(MAX_ITEM_LEVEL)]


# Hotel designs: stations (kind, name, unlock, work time, count) and ingredients
# (name, unlock, coins, orderable as "food"/"drink" or None).
HOTELS = [
    {
        "id": 1, "hotelName": "Seaside Inn", "sceneName": "Hotel_1", "requirement": 20,
        "rooms": [("Blue Room", 1), ("Sand Room", 1), ("Shell Room", 6), ("Coral Suite", 16)],
        "ingredients": [
            ("Water", 1, 4, "drink"), ("Raw Patty", 1, 0, None), ("Burger", 1, 8, "food"),
            ("Lemonade", 6, 7, "drink"), ("Cleaning Kit", 1, 0, None), ("Welcome Tea", 11, 6, None),
        ],
        "machines": [
            ("Desk", "Reception Desk", 1, 18.0, None), ("CleanRoom", "Linen Cupboard", 1, 3.0, None),
            ("Kitchen", "Grill Kitchen", 1, 6.0, [2, 2, 3, 3, 4]), ("WaterMachine", "Water Shelf", 1, 10.0, [2, 3, 3, 4, 5]),
            ("KebabMachine", "Patty Fridge", 1, 2.0, None), ("ToppingMachine", "Lemon Press", 6, 4.0, None),
            ("SimplePreCheckInMachine", "Tea Counter", 11, 3.0, None),
        ],
    },
    {
        "id": 2, "hotelName": "Mountain Lodge", "sceneName": "Hotel_2", "requirement": 20,
        "rooms": [("Pine Room", 1), ("Cedar Room", 1), ("Birch Room", 4), ("Summit Suite", 12), ("Glacier Suite", 20)],
        "ingredients": [
            ("Bread", 1, 0, None), ("Toast", 1, 9, "food"), ("Raw Pasta", 8, 0, None), ("Lasagna", 8, 12, "food"),
            ("Juice", 1, 6, "drink"), ("Cleaning Kit", 1, 0, None), ("Welcome Gift", 5, 7, None),
            ("Flower", 10, 6, None), ("Souvenir", 15, 10, None), ("Souvenir Box", 15, 0, None),
        ],
        "machines": [
            ("Desk", "Lodge Desk", 1, 17.0, None), ("CleanRoom", "Laundry", 1, 3.0, None),
            ("Kitchen", "Stone Oven", 1, 6.5, [2, 2, 3, 3, 4]), ("KebabMachine", "Bread Bin", 1, 1.5, None),
            ("CheeseMachine", "Cheese Melter", 1, 4.5, None), ("WaterManualMachine", "Juice Tap", 1, 3.0, [2, 3, 3, 4, 5]),
            ("WelcomeGate", "Welcome Gate", 5, 2.0, None), ("FlowerGarden", "Flower Garden", 10, 3.0, None),
            ("SouvenirStall", "Souvenir Stall", 15, 2.5, [4, 5, 6, 7, 8]),
            ("SouvenirRefillMachine", "Souvenir Store", 15, 0.0, None), ("KebabMachine", "Souvenir Crate", 15, 1.5, None),
            ("KebabMachine", "Pasta Shelf", 8, 1.5, None),
        ],
    },
    {
        "id": 3, "hotelName": "City Palace", "sceneName": "Hotel_3", "requirement": 30,
        "rooms": [("Ruby Room", 1), ("Amber Room", 1), ("Jade Room", 3), ("Pearl Suite", 10), ("Royal Suite", 18), ("Crown Suite", 25)],
        "ingredients": [
            ("Water", 1, 5, "drink"), ("Tea", 1, 8, "drink"), ("Raw Steak", 1, 0, None), ("Steak", 1, 14, "food"),
            ("Bun", 1, 0, None), ("Cheese Bun", 1, 11, "food"), ("Cleaning Kit", 1, 0, None),
            ("Pool Float", 5, 9, None), ("Taxi Ride", 12, 12, None),
        ],
        "machines": [
            ("Desk", "Palace Desk", 1, 16.0, None), ("CleanRoom", "Housekeeping", 1, 2.8, None),
            ("Kitchen", "Royal Kitchen", 1, 7.0, [2, 3, 3, 4, 4]), ("WaterMachine", "Water Bar", 1, 9.0, [2, 3, 4, 4, 5]),
            ("ToppingMachine", "Tea Brewer", 1, 4.0, None), ("CheeseMachine", "Cheese Grill", 1, 4.5, None),
            ("KebabMachine", "Pantry", 1, 1.5, None), ("KebabMachine", "Bun Basket", 1, 1.5, None),
            ("FloatStorage", "Float Storage", 5, 3.0, None),
            ("TaxiMachine", "Taxi Stand", 12, 3.0, None),
        ],
    },
]


def build_hotel(design):
    h = design["id"]
    rooms = []
    for n, (name, unlock) in enumerate(design["rooms"], 1):
        r = item(h, "Room", n, name, unlock, 150 * h, ROOM_TOP_GEMS)
        r["ordersWaitTime"] = rising(20, 2)
        rooms.append(r)
    ingredients = []
    for n, (name, unlock, coins, _kind) in enumerate(design["ingredients"], 1):
        i = item(h, "Ingredient", n, name, unlock, 100 * h, 0)
        i["golds"] = [0] * MAX_ITEM_LEVEL if coins == 0 else rising(coins, max(1, coins // 4))
        ingredients.append(i)
    machines = []
    kind_counts = {}
    for kind, name, unlock, work, count in design["machines"]:
        kind_counts[kind] = kind_counts.get(kind, 0) + 1
        m = item(h, kind, kind_counts[kind], name, unlock, 200 * h, STATION_TOP_GEMS)
        if kind == "Desk":
            m["workTimes"] = rising(work + DESK_PATIENCE_EXTRA, 2.0)  # patience at the desk grows with its level
            m["count"] = [-2] + [0] * (MAX_ITEM_LEVEL - 1)
        elif kind in ("SimplePreCheckInMachine", "WelcomeGate", "FlowerGarden", "FloatStorage", "TaxiMachine"):
            m["workTimes"] = falling(work, 0.25)
            m["count"] = [1] * MAX_ITEM_LEVEL
        else:
            m["workTimes"] = falling(work, round(work * 0.12, 2)) if work > 0 else [0.0] * MAX_ITEM_LEVEL
            m["count"] = count or [1] * MAX_ITEM_LEVEL
        m["activeTimes"] = rising(6, 1) if kind == "WelcomeGate" else [0] * MAX_ITEM_LEVEL
        machines.append(m)
    tip = item(h, "Room", 0, "Tips", 1, 250 * h, TIP_TOP_GEMS)
    tip["id"] = tip_id(h)
    tip["greenTips"] = rising(3 + h, 1)
    tip["yellowTips"] = rising(1 + h // 2, 1)
    desk = next(m for m in machines if m["id"] // 100 % 100 == KIND["Desk"])
    kitchen = next(m for m in machines if m["id"] // 100 % 100 == KIND["Kitchen"])
    recommends = [(5, kitchen["id"], 2), (10, rooms[0]["id"], 2), (15, desk["id"], 3), (20, kitchen["id"], 3), (25, desk["id"], 4)]
    hotel = OrderedDict([
        ("id", h), ("requirement", design["requirement"]), ("hotelName", design["hotelName"]),
        ("sceneName", design["sceneName"]),
        ("upgradeRecommends", "-".join("%d_%d_%d" % r for r in recommends)),
        ("rooms", rooms), ("ingredients", ingredients), ("machines", machines), ("tipData", tip),
    ])
    return hotel


def queue_limit(level):
    # From the level where a guest leaving the line breaks the level, fewer guests wait at once.
    return 4 if level < LEAVE_RULE_LEVEL else 1


def unlocked(entries, level):
    return [e for e in entries if e["unlock"] <= level]


def double_rooms(design):
    # The scene says which rooms have a second seat.
    path = os.path.join(ASSETS, "Scenes", design["sceneName"] + ".json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    return {r["id"] for r in scene.get("rooms", []) if r.get("isDoubleTable")}


def add_companions(design, rooms, level, customers):
    h = design["id"]
    first = COMPANION_FIRST_LEVEL[h]
    doubles = [r["id"] for r in rooms if r["id"] in double_rooms(design)]
    if level < first or not doubles:
        return
    span = max(1, LEVELS_PER_HOTEL - first)
    share = COMPANION_SHARE_FIRST + (COMPANION_SHARE_LAST - COMPANION_SHARE_FIRST) * (level - first) / span
    rng = random.Random(h * 1000 + level + COMPANION_SEED)
    for g, c in enumerate(customers):
        if g and rng.random() < share:
            c["roomId"] = rng.choice(doubles)
            c["follow"] = 1


def build_level(design, hotel, level):
    h = design["id"]
    rng = random.Random(h * 1000 + level)
    t = (level - 1) / (LEVELS_PER_HOTEL - 1)  # 0 .. 1 inside a hotel
    rooms = unlocked(hotel["rooms"], level)
    orderable = [i["id"] for (n, i) in enumerate(hotel["ingredients"]) if design["ingredients"][n][3] and i["unlock"] <= level]
    kinds = {m["id"] // 100 % 100 for m in unlocked(hotel["machines"], level)}
    roles = {role for role, names in ROLE_KINDS.items() if any(KIND[k] in kinds for k in names)}
    guests = min(24, 3 + level // 2 + 2 * (h - 1))
    max_orders = 1 + (1 if level >= 8 else 0)
    customers = []
    for g in range(guests):
        c = OrderedDict([
            ("appearDelay", round(max(2.5, 6.0 - 3.0 * t - 0.3 * (h - 1)) + rng.choice([0, 0.5, 1.0]), 1) if g else 1.0),
            ("roomId", rng.choice(rooms)["id"]), ("follow", 0),
            ("preOrder", 1 if "preOrder" in roles and rng.random() < 0.35 else 0),
            ("totalOrder", rng.randint(1, max_orders)),
            ("postOrder", 1 if "postOrder" in roles and rng.random() < 0.4 else 0),
            ("preCheckIn", 1 if "preCheckIn" in roles and rng.random() < 0.4 else 0),
            ("preCheckOut", 1 if "preCheckOut" in roles and rng.random() < 0.35 else 0),
        ])
        customers.append(c)
    add_companions(design, rooms, level, customers)
    groups = [[i] for i in orderable]
    if len(orderable) >= 2 and level >= 5:
        groups.append(rng.sample(orderable, 2))
    rng.shuffle(groups)
    if level % 9 == 0 and len(rooms) >= 2:
        objective_id, objective = 3, max(1, int(guests * (0.3 + 0.1 * t)))
    elif level % 7 == 0:
        objective_id, objective = 2, max(1, int(guests * (0.2 + 0.1 * t)))  # happy guests: the starter uniform gives no patience bonus
    elif level % 5 == 0:
        objective_id, objective = 1, max(1, int(guests * (0.55 + 0.2 * t)))
    elif level >= LATE_LEVEL:
        objective_id, objective = 0, guests * (LATE_COINS_PER_GUEST + LATE_COINS_PER_HOTEL * h)
    else:
        objective_id, objective = 0, int(guests * (9 + 4 * h) * (0.6 + 0.3 * t))
    conditions = []
    if level >= 8:
        conditions.append(1)
    if level >= LEAVE_RULE_LEVEL:
        conditions.append(0)
    if level >= 24:
        conditions.append(2)
    difficulty = 2 if level % 10 == 0 else (1 if level % 5 == 0 else 0)
    return OrderedDict([
        ("objectiveId", objective_id), ("chapter", h), ("id", level), ("difficulty", difficulty),
        ("limitTime", 60 + guests * 12), ("objective", objective), ("maxQueueCount", queue_limit(level)), ("suffix", ""),
        ("conditions", sorted(conditions)), ("customers", customers),
        ("orderInterval", round(max(1.5, 3.0 - 1.2 * t - 0.2 * (h - 1)), 2)), ("orders", [{"orderIds": g} for g in groups]),
    ])


def pack(pid, gem=0, coin=0, heart=0, items=(), amounts=()):
    return OrderedDict([
        ("id", pid), ("price", 0), ("name", ""), ("tagSale", 0), ("lifeTime", 0), ("gem", gem), ("coin", coin),
        ("unlimitedHeartTime", heart), ("skin1", False), ("skin2", False), ("items", list(items)), ("amounts", list(amounts)),
    ])


BOOSTS = [(1000000, "1_3", "Super Speed"), (2000000, "1_5", "Time Machine"), (3000000, "1_7", "Coin x2"),
          (4000000, "1_10", "Magic Hat"), (5000000, "1_14", "Yummy Candy")]


def feature_tables():
    tables = OrderedDict()
    tables["boost_data"] = {"boosts": [OrderedDict([("id", i), ("unlock", u), ("name", n)]) for i, u, n in BOOSTS]}
    # Help after consecutive losses. Its queue limit stays 0 (the level's own): a longer line would
    # let more guests walk out of it, which loses the levels where leaving breaks the rule.
    helpers = [(0, 0, 0, 0, 0, 0), (1, 5, 0, 1, 5, 1), (2, 10, 0, 1, 10, 2), (3, 15, 0, 2, 15, 3), (4, 20, 0, 2, 20, 4)]
    tables["guarantee_pass_data"] = {"passHelpers": [OrderedDict(zip(
        ("id", "speedMult", "maxQueue", "orderIntervalPlus", "workTimeMult", "greenTimePlus"), h)) for h in helpers]}
    # One quota per rewarded-ad key the screens pass; "default" is the setting of any other name.
    ad_names = ["heart", "upgradeTime", "freeGem", "doubleCoin", "secondChance", "freeBoost", "x2Lobby", "default"]
    settings, conditions = [], []
    for cls in range(7):
        quota = 5 + cls
        settings.append({"adsSettings": [OrderedDict([("adsName", n), ("adsQuota", quota), ("adsCooldown", 300 if n != "default" else 1800)]) for n in ad_names]})
        conditions.append(OrderedDict([("chapter", 1), ("level", 13 if cls == 0 else 10), ("pauseThreshold", 5),
                                       ("failThreshold", 5 - min(cls, 2)), ("winThreshold", 3), ("giveUpThreshold", 1),
                                       ("adsCooldown", 60)]))
    tables["player_classify_data"] = OrderedDict([("levelThresholds", [15, 40]), ("moneyThresholds", [10, 20, 50]),
                                                  ("adsSettingsCollection", settings), ("adsFullConditions", conditions)])
    skins = [(0, 1, 1, 0, 0, 0, 0), (1, 1, 1, 10, 5, 0, 1), (2, 1, 1, 15, 10, 10, 2), (3, 2, 10, 10, 5, 10, 1), (4, 3, 10, 20, 10, 5, 2)]
    tables["skin_data"] = {"arrSkin": [OrderedDict([
        ("idSkin", s[0]), ("mapUplock", s[1]), ("stageUnlock", s[2]), ("arrStat", [float(s[3]), float(s[5]), float(s[4]), float(s[6])]),
        ("movementBonus", s[3]), ("coinBonus", s[4]), ("workTimeBonus", s[5]), ("greenTimeBonus", s[6])]) for s in skins]}
    tables["spin_packs"] = {"packs": [
        pack("spin_coin_small", coin=100), pack("spin_gem_small", gem=5), pack("spin_speed", items=[1000000], amounts=[1]),
        pack("spin_coin_big", coin=300), pack("spin_heart", heart=1800), pack("spin_magic", items=[4000000], amounts=[1]),
        pack("spin_gem_big", gem=20), pack("spin_candy", items=[5000000], amounts=[1]),
        pack("spin_coin_huge", coin=800), pack("spin_work", items=[2000000], amounts=[2])]}
    tables["lucky_wheel_ratio"] = {"ratio": [20, 5, 15, 6, 15, 20, 2, 10, 2, 5]}
    tables["daily_rewards"] = {"packs": [
        pack("daily_reward_1", coin=100), pack("daily_reward_2", gem=5),
        pack("daily_reward_3", items=[1000000, 2000000], amounts=[1, 1]), pack("daily_reward_4", coin=200),
        pack("daily_reward_5", heart=1800), pack("daily_reward_6", gem=10),
        pack("daily_reward_7", gem=10, coin=300, items=[4000000, 5000000], amounts=[1, 1]),
        pack("daily_reward_bonus", gem=50)]}
    tables["daily_rewards"]["packs"][7]["skin1"] = True

    def ad_reward(i):
        if i % 5 == 0:
            return pack("ad_reward_%d" % i, gem=10 + i)
        if i % 5 == 2:
            return pack("ad_reward_%d" % i, coin=100)
        if i % 5 == 3:
            return pack("ad_reward_%d" % i, items=[1000000 * (1 + (i // 5) % 5)], amounts=[1])
        return pack("ad_reward_%d" % i, gem=2 if i % 5 == 1 else 3)
    tables["ad_rewards"] = {"packs": [ad_reward(i) for i in range(1, 21)]}

    def trade(pid, item, amount, pay, price):
        return OrderedDict([("idPack", pid), ("idItem", item), ("amountItem", amount), ("idItemChange", pay), ("amountItemChange", price)])
    tables["market_data"] = OrderedDict([
        ("arrPackChange1", [trade(1, 0, [100, 201], 1, [5, 11]), trade(2, 0, [300, 501], 1, [15, 26])]),
        ("arrPackChange2", [trade(3, 1000000, [1, 3], 0, [150, 301]), trade(4, 2000000, [1, 3], 0, [150, 301]),
                            trade(5, 3000000, [1, 2], 1, [8])]),
        ("arrPackChange3", [trade(6, 6000000, [1800], 1, [10]), trade(7, 2, [1], 1, [15]), trade(8, 4000000, [1], 1, [12])]),
        ("arrPackChange4", [trade(9, 5000000, [1, 3], 0, [200, 401])]),
    ])
    gift_hotels = []
    for h in range(1, len(HOTELS) + 1):
        models = []
        for lv in (5, 10, 15, 20, 25, 30):
            bonuses = [OrderedDict([("idBonus", 0), ("amount", 100 * h + 10 * lv)]), OrderedDict([("idBonus", 1), ("amount", 2 + lv // 5)])]
            if lv % 10 == 0:
                bonuses.append(OrderedDict([("idBonus", BOOSTS[(lv // 10 - 1) % 5][0]), ("amount", 1)]))
            models.append(OrderedDict([("levelBonus", lv), ("arrGiftBoxBonus", bonuses)]))
        gift_hotels.append(OrderedDict([("idHotel", h), ("arrGiftBoxModel", models)]))
    tables["gift_box_data"] = {"arrGiftBoxHotel": gift_hotels}
    tables["mission_targets"] = {"missionTargets": [500, 2, 5, 4, 8, 3, 1, 1, 1, 1, 1, 6, 6, 1, 1, 1]}
    return tables


# Texts of the screens.
UI_TEXTS = OrderedDict([
    ("level", "Level"),
    ("difficulty_0", "Normal"),
    ("difficulty_1", "Hard"),
    ("difficulty_2", "Super Hard"),
    ("target_coin", "Get enough coin:"),
    ("target_serve", "Serve guests properly:"),
    ("target_happy", "Make guests happy:"),
    ("target_checkin", "Check guests in properly:"),
    ("objective_0", "Earn {0} coins"),
    ("objective_0_one", "Earn {0} coin"),
    ("objective_1", "Get {0} likes"),
    ("objective_1_one", "Get {0} like"),
    ("objective_2", "Make {0} guests happy"),
    ("objective_2_one", "Make {0} guest happy"),
    ("objective_3", "Serve {0} guests in their wished rooms"),
    ("objective_3_one", "Serve {0} guest in the wished room"),
    ("violate_panel_0", "A guest left without being served!"),
    ("violate_panel_1", "An item was thrown away!"),
    ("violate_panel_2", "A guest was not served in time!"),
    ("violate_panel_3", "Time is up!"),
    ("violate_panel_4", "No more guests to serve!"),
    ("continue", "Continue"),
    ("sc_limit_des", "+3 Guests, +60 Seconds"),
    ("sc_limit_des_ads", "+1 Guest, +20 Seconds"),
    ("sc_violate_des", "Continue\n+1 Yummy Candy, +1 Magic Hat"),
    ("sc_violate_des_ads", "Continue"),
    ("coin_bonus", "Coin Bonus"),
    ("txt_Max", "MAX"),
    ("energy_full", "Energy is full."),
    ("energy_recovers_in", "Energy recovers in"),
])


def localisation(hotels):
    keys = OrderedDict([("boost_unlock_message", "Unlock at Level {0} of {1}.")])
    keys.update(UI_TEXTS)
    for hotel in hotels:
        for kind in ("rooms", "ingredients", "machines"):
            for i in hotel[kind]:
                keys["name_%d_%d" % (hotel["id"], i["id"])] = i["name"]
        keys["name_%d_%d" % (hotel["id"], hotel["tipData"]["id"])] = "Tips"
    return keys


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def merge_localisation(keys):
    path = os.path.join(ASSETS, "Localization", "English.json")
    current = OrderedDict()
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            current = json.load(f, object_pairs_hook=OrderedDict)
    for k, v in keys.items():
        current.setdefault(k, v)
    write_json(path, current)


def main():
    hotels = [build_hotel(d) for d in HOTELS]
    for design, hotel in zip(HOTELS, hotels):
        write_json(os.path.join(ASSETS, "HotelsData", "hotel_%d.json" % hotel["id"]), hotel)
        for level in range(1, LEVELS_PER_HOTEL + 1):
            write_json(os.path.join(ASSETS, "LevelsData", "level_%d_%d.json" % (hotel["id"], level)),
                       build_level(design, hotel, level))
    for name, table in feature_tables().items():
        write_json(os.path.join(ASSETS, name + ".json"), table)
    with open(os.path.join(ASSETS, "build_version.txt"), "w", encoding="utf-8") as f:
        f.write("1.0.0b1")
    merge_localisation(localisation(hotels))


if __name__ == "__main__":
    main()
