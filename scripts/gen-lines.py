#!/usr/bin/env python3
"""Writes the designer data of the 26 metro lines.

Output (what the game reads at start):
  data/lines/<Line>.json   one line: name, colour, slot count, sections and the price model
  data/Json/<Line>.json    the line's station names, {"stations":[{"name":"..."}, ...]}
  data/lines/index.json    the lines in enumeration order and the regions of the menus, which
                           the other generators read (scripts/metro_lines.py)

Everything is made from the tables below: the real lines as they stood in early 2022 (the
station lists of lines 1-4 and the 23-station Donghae line keep that network), and a handful of
balance knobs (BALANCE) from which every price is derived. Change a knob, run

    python3 scripts/gen-lines.py            # writes the files
    python3 scripts/gen-lines.py --table    # also prints the price summary per line
    python3 scripts/gen-lines.py --out DIR  # writes under DIR instead of data/

and commit the JSON. The reasoning behind each number is in docs/lines.md.
"""
import json
import math
import re
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
UNIT = 10 ** 16            # one high unit of a big amount
MAX_TRAINS = 510           # 20 bases x 10 + 60 expansions x 5, plus line 1's own 10

# ---------------------------------------------------------------------------------------------
# The lines, in opening order. Stations in route order; sections as (first, last) station of
# the stretch, optionally with a display name (default "first~last").
# ---------------------------------------------------------------------------------------------

LINES = [
    dict(enum="Line1", name="1호선", color="#0052A4",
         # The order of the legacy preference keys, which the save conversion maps slot by slot.
         stations="""소요산 동두천 보산 동두천중앙 지행 덕정 덕계 양주 녹양 가능 의정부 회룡 망월사 도봉산
         도봉 방학 창동 녹천 월계 광운대 석계 신이문 외대앞 회기 청량리 제기동 신설동 동묘앞 동대문
         종로5가 종로3가 종각 시청 서울역 남영 용산 노량진 대방 신길 영등포 신도림 구로 구일 개봉
         오류동 온수 역곡 소사 부천 중동 송내 부개 부평 백운 동암 간석 주안 도화 제물포 도원 동인천
         인천 가산디지털단지 독산 금천구청 석수 관악 안양 명학 금정 군포 당정 의왕 성균관대 화서 수원
         병점 서동탄 세류 세마 오산대 오산 진위 송탄 서정리 지제 평택 성환 직산 두정 천안 봉명
         쌍용(나사렛대) 아산 배방 온양온천 신창""",
         sections=[("소요산", "회기"), ("청량리", "시청"), ("서울역", "구로"), ("구일", "인천"),
                   ("가산디지털단지", "수원"), ("병점", "세류", "병점·서동탄·세류"),
                   ("세마", "평택"), ("성환", "신창")]),
    dict(enum="Line2", name="2호선", color="#00A84D",
         stations="""신설동 용두 신답 용답 성수 건대입구 구의 강변 잠실나루 잠실 잠실새내 종합운동장 삼성
         선릉 역삼 강남 교대 서초 방배 사당 낙성대 서울대입구 봉천 신림 신대방 구로디지털단지 대림
         신도림 문래 영등포구청 당산 합정 홍대입구 신촌 이대 아현 충정로 시청 을지로입구 을지로3가
         을지로4가 동대문역사문화공원 신당 상왕십리 왕십리 한양대 뚝섬 까치산 신정네거리 양천구청
         도림천""",
         sections=[("신설동", "성수", "성수지선 (신설동~성수)"), ("건대입구", "종합운동장"),
                   ("삼성", "사당"), ("낙성대", "신도림"), ("문래", "충정로"), ("시청", "뚝섬"),
                   ("까치산", "도림천", "신정지선 (까치산~도림천)")]),
    dict(enum="Line3", name="3호선", color="#EF7C1C",
         stations="""대화 주엽 정발산 마두 백석 대곡 화정 원당 원흥 삼송 지축 구파발 연신내 불광 녹번 홍제
         무악재 독립문 경복궁 안국 종로3가 을지로3가 충무로 동대입구 약수 금호 옥수 압구정 신사 잠원
         고속터미널 교대 남부터미널 양재 매봉 도곡 대치 학여울 대청 일원 수서 가락시장 경찰병원 오금""",
         sections=[("대화", "지축"), ("구파발", "독립문"), ("경복궁", "약수"), ("금호", "교대"),
                   ("남부터미널", "오금")]),
    dict(enum="Line4", name="4호선", color="#00A5DE",
         stations="""당고개 상계 노원 창동 쌍문 수유 미아 미아사거리 길음 성신여대입구 한성대입구 혜화 동대문
         동대문역사문화공원 충무로 명동 회현 서울역 숙대입구 삼각지 신용산 이촌 동작 총신대입구(이수)
         사당 남태령 선바위 경마공원 대공원 과천 정부과천청사 인덕원 평촌 범계 금정 산본 수리산 대야미
         반월 상록수 한대앞 중앙 고잔 초지 안산 신길온천 정왕 오이도""",
         sections=[("당고개", "한성대입구"), ("혜화", "삼각지"), ("신용산", "사당"), ("남태령", "금정"),
                   ("산본", "오이도")]),
    dict(enum="Line5", name="5호선", color="#996CAC",
         # Main line to Sangil-dong, then the Hanam extension, then the Macheon branch: the slot
         # order the save conversion expects.
         stations="""방화 개화산 김포공항 송정 마곡 발산 우장산 화곡 까치산 신정 목동 오목교 양평 영등포구청
         영등포시장 신길 여의도 여의나루 마포 공덕 애오개 충정로 서대문 광화문 종로3가 을지로4가
         동대문역사문화공원 청구 신금호 행당 왕십리 마장 답십리 장한평 군자 아차산 광나루 천호 강동 길동
         굽은다리 명일 고덕 상일동 강일 미사 하남풍산 하남시청 하남검단산 둔촌동 올림픽공원 방이 오금
         개롱 거여 마천""",
         sections=[("방화", "까치산"), ("신정", "여의도"), ("여의나루", "광화문"), ("종로3가", "군자"),
                   ("아차산", "상일동"), ("강일", "하남검단산", "하남선 (강일~하남검단산)"),
                   ("둔촌동", "마천", "마천지선 (둔촌동~마천)")]),
    dict(enum="Line6", name="6호선", color="#CD7C2F",
         # Sinnae, the newest station, is slot 0; the rest runs from Bonghwasan to the Eungam loop.
         stations="""신내 봉화산 화랑대 태릉입구 석계 돌곶이 상월곡 월곡 고려대 안암 보문 창신 동묘앞 신당
         청구 약수 버티고개 한강진 이태원 녹사평 삼각지 효창공원앞 공덕 대흥 광흥창 상수 합정 망원
         마포구청 월드컵경기장 디지털미디어시티 증산 새절 응암 역촌 불광 독바위 연신내 구산""",
         sections=[("신내", "석계"), ("돌곶이", "창신"), ("동묘앞", "이태원"), ("녹사평", "합정"),
                   ("망원", "응암"), ("역촌", "구산", "응암순환 (역촌~구산)")]),
    dict(enum="Line7", name="7호선", color="#747F00",
         stations="""장암 도봉산 수락산 마들 노원 중계 하계 공릉 태릉입구 먹골 중화 상봉 면목 사가정 용마산
         중곡 군자 어린이대공원 건대입구 뚝섬유원지 청담 강남구청 학동 논현 반포 고속터미널 내방 이수
         남성 숭실대입구 상도 장승배기 신대방삼거리 보라매 신풍 대림 남구로 가산디지털단지 철산
         광명사거리 천왕 온수 까치울 부천종합운동장 춘의 신중동 부천시청 상동 삼산체육관 굴포천
         부평구청 산곡 석남""",
         sections=[("장암", "공릉"), ("태릉입구", "군자"), ("어린이대공원", "고속터미널"), ("내방", "대림"),
                   ("남구로", "온수"), ("까치울", "석남")]),
    dict(enum="Line8", name="8호선", color="#E6186C",
         stations="""암사 천호 강동구청 몽촌토성 잠실 석촌 송파 가락시장 문정 장지 복정 남위례 산성 남한산성입구
         단대오거리 신흥 수진 모란""",
         sections=[("암사", "잠실"), ("석촌", "복정"), ("남위례", "모란")]),
    dict(enum="Line9", name="9호선", color="#BDB092",
         stations="""개화 김포공항 공항시장 신방화 마곡나루 양천향교 가양 증미 등촌 염창 신목동 선유도 당산
         국회의사당 여의도 샛강 노량진 노들 흑석 동작 구반포 신반포 고속터미널 사평 신논현 언주 선정릉
         삼성중앙 봉은사 종합운동장 삼전 석촌고분 석촌 송파나루 한성백제 올림픽공원 둔촌오륜
         중앙보훈병원""",
         sections=[("개화", "가양"), ("증미", "당산"), ("국회의사당", "동작"), ("구반포", "신논현"),
                   ("언주", "종합운동장"), ("삼전", "중앙보훈병원")]),
    dict(enum="Busan1", name="부산 1호선", color="#F06A00",
         stations="""다대포해수욕장 다대포항 낫개 신장림 장림 동매 신평 하단 당리 사하 괴정 대티 서대신 동대신
         토성 자갈치 남포 중앙 부산역 초량 부산진 좌천 범일 범내골 서면 부전 양정 시청 연산 교대 동래
         명륜 온천장 부산대 장전 구서 두실 남산 범어사 노포""",
         sections=[("다대포해수욕장", "하단"), ("당리", "자갈치"), ("남포", "서면"), ("부전", "동래"),
                   ("명륜", "노포")]),
    dict(enum="Busan2", name="부산 2호선", color="#81BF48",
         stations="""장산 중동 해운대 동백 벡스코 센텀시티 민락 수영 광안 금련산 남천 경성대·부경대 대연 못골
         지게골 문현 국제금융센터·부산은행 전포 서면 부암 가야 동의대 개금 냉정 주례 감전 사상 덕포
         모덕 모라 구남 구명 덕천 수정 화명 율리 동원 금곡 호포 증산 부산대양산캠퍼스 남양산 양산""",
         sections=[("장산", "수영"), ("광안", "문현"), ("국제금융센터·부산은행", "사상"), ("덕포", "화명"),
                   ("율리", "양산")]),
    dict(enum="Busan3", name="부산 3호선", color="#BB8C00",
         stations="""수영 망미 배산 물만골 연산 거제 종합운동장 사직 미남 만덕 남산정 숙등 덕천 구포 강서구청
         체육공원 대저""",
         sections=[("수영", "사직"), ("미남", "대저")]),
    dict(enum="Busan4", name="부산 4호선", color="#217DCB",
         stations="""미남 동래 수안 낙민 충렬사 명장 서동 금사 반여농산물시장 석대 영산대 윗반송 고촌 안평""",
         sections=[("미남", "명장"), ("서동", "안평")]),
    dict(enum="BusanKH", name="부산김해경전철", color="#8652A1",
         stations="""사상 괘법르네시떼 서부산유통지구 공항 덕두 등구 대저 평강 대사 불암 지내 김해대학 인제대
         김해시청 부원 봉황 수로왕릉 박물관 연지공원 장신대 가야대""",
         sections=[("사상", "대저"), ("평강", "김해시청"), ("부원", "가야대")]),
    dict(enum="BusanDH", name="동해선", color="#0054A6",
         # The Ulsan extension fills slots 0-7; the 15 older stations follow from Ilgwang to Bujeon.
         stations="""태화강 개운포 덕하 망양 남창 서생 월내 좌천 일광 기장 오시리아 송정 신해운대 벡스코 센텀
         재송 부산원동 안락 동래 교대 거제 거제해맞이 부전""",
         sections=[("태화강", "좌천", "울산구간 (태화강~좌천)"), ("일광", "신해운대"), ("벡스코", "부전")]),
    dict(enum="Daegu1", name="대구 1호선", color="#D93F5C",
         stations="""설화명곡 화원 대곡 진천 월배 상인 월촌 송현 서부정류장 대명 안지랑 현충로 영대병원 교대 명덕
         반월당 중앙로 대구역 칠성시장 신천 동대구 동구청 아양교 동촌 해안 방촌 용계 율하 신기 반야월
         각산 안심""",
         sections=[("설화명곡", "송현"), ("서부정류장", "반월당"), ("중앙로", "동구청"), ("아양교", "안심")]),
    dict(enum="Daegu2", name="대구 2호선", color="#00AA80",
         stations="""문양 다사 대실 강창 계명대 성서산업단지 이곡 용산 죽전 감삼 두류 내당 반고개 청라언덕 반월당
         경대병원 대구은행 범어 수성구민운동장 만촌 담티 연호 대공원 고산 신매 사월 정평 임당 영남대""",
         sections=[("문양", "이곡"), ("용산", "반월당"), ("경대병원", "담티"), ("연호", "영남대")]),
    dict(enum="Daegu3", name="대구 3호선", color="#FFB100",
         stations="""칠곡경대병원 학정 팔거 동천 칠곡운암 구암 태전 매천 매천시장 팔달 공단 만평 팔달시장 원대
         북구청 달성공원 서문시장 청라언덕 남산 명덕 건들바위 대봉교 수성시장 수성구민운동장 어린이세상
         황금 수성못 지산 범물 용지""",
         sections=[("칠곡경대병원", "매천시장"), ("팔달", "서문시장"), ("청라언덕", "수성구민운동장"),
                   ("어린이세상", "용지")]),
    dict(enum="Bundang", name="분당선", color="#FABE00",
         # Suwon first, so that the Suin-Bundang line can continue with these same stations.
         stations="""수원 매교 수원시청 매탄권선 망포 영통 청명 상갈 기흥 신갈 구성 보정 죽전 오리 미금 정자 수내
         서현 이매 야탑 모란 태평 가천대 복정 수서 대모산입구 개포동 구룡 도곡 한티 선릉 선정릉 강남구청
         압구정로데오 서울숲 왕십리 청량리""",
         sections=[("수원", "기흥"), ("신갈", "정자"), ("수내", "복정"), ("수서", "선릉"), ("선정릉", "청량리")]),
    dict(enum="SinBundang", name="신분당선", color="#D4003B",
         stations="""강남 양재 양재시민의숲 청계산입구 판교 정자 미금 동천 수지구청 성복 상현 광교중앙 광교""",
         sections=[("강남", "판교"), ("정자", "광교")]),
    dict(enum="SuinBundang", name="수인분당선", color="#F5A200",
         # Slots 0-25 are the Suin line up to Gosaek; slot 26 on is the Bundang line, shared.
         stations="""인천 신포 숭의 인하대 송도 연수 원인재 남동인더스파크 호구포 인천논현 소래포구 월곶 달월 오이도
         정왕 신길온천 안산 초지 고잔 중앙 한대앞 사리 야목 어천 오목천 고색""",
         shared_from="Bundang",
         sections=[("인천", "인천논현"), ("소래포구", "오이도"), ("정왕", "한대앞"), ("사리", "고색")]),
    dict(enum="Incheon1", name="인천 1호선", color="#7CA8D5",
         stations="""계양 귤현 박촌 임학 계산 경인교대입구 작전 갈산 부평구청 부평시장 부평 동수 부평삼거리
         간석오거리 인천시청 예술회관 인천터미널 문학경기장 선학 신연수 원인재 동춘 동막 캠퍼스타운
         테크노파크 지식정보단지 인천대입구 센트럴파크 국제업무지구 송도달빛축제공원""",
         sections=[("계양", "부평구청"), ("부평시장", "인천터미널"), ("문학경기장", "동막"),
                   ("캠퍼스타운", "송도달빛축제공원")]),
    dict(enum="Incheon2", name="인천 2호선", color="#ED8B00",
         stations="""검단오류 왕길 검단사거리 마전 완정 독정 검암 검바위 아시아드경기장 서구청 가정 가정중앙시장
         석남 서부여성회관 인천가좌 가재울 주안국가산단 주안 시민공원 석바위시장 인천시청 석천사거리
         모래내시장 만수 남동구청 인천대공원 운연""",
         sections=[("검단오류", "검암"), ("검바위", "석남"), ("서부여성회관", "인천시청"), ("석천사거리", "운연")]),
    dict(enum="GyeonguiJungang", name="경의중앙선", color="#77C4A3",
         # Munsan to Jipyeong; the Seoul Station branch closes the list.
         stations="""문산 파주 월롱 금촌 금릉 운정 야당 탄현 일산 풍산 백마 곡산 대곡 능곡 행신 강매 한국항공대
         수색 디지털미디어시티 가좌 홍대입구 서강대 공덕 효창공원앞 용산 이촌 서빙고 한남 옥수 응봉
         왕십리 청량리 회기 중랑 상봉 망우 양원 구리 도농 양정 덕소 도심 팔당 운길산 양수 신원 국수
         아신 오빈 양평 원덕 용문 지평 신촌 서울역""",
         sections=[("문산", "탄현"), ("일산", "한국항공대"), ("수색", "공덕"), ("효창공원앞", "청량리"),
                   ("회기", "도농"), ("양정", "양수"), ("신원", "지평"),
                   ("신촌", "서울역", "서울역지선 (신촌~서울역)")]),
    dict(enum="Gyeongchun", name="경춘선", color="#0C8E72",
         stations="""상봉 망우 신내 갈매 별내 퇴계원 사릉 금곡 평내호평 천마산 마석 대성리 청평 상천 가평 굴봉산
         백양리 강촌 김유정 남춘천 춘천""",
         sections=[("상봉", "퇴계원"), ("사릉", "마석"), ("대성리", "가평"), ("굴봉산", "춘천")]),
    dict(enum="Gyeonggang", name="경강선", color="#003DA5",
         stations="""판교 이매 삼동 경기광주 초월 곤지암 신둔도예촌 이천 부발 세종대왕릉 여주""",
         sections=[("판교", "경기광주"), ("초월", "이천"), ("부발", "여주")]),
]

# ---------------------------------------------------------------------------------------------
# Balance knobs. Line index L counts from 0 (line 1) to 25 (Gyeonggang).
# ---------------------------------------------------------------------------------------------

BALANCE = dict(
    # Passengers of a line's first train: line 1 brings 50 (one train fits the starting limit of
    # 100, the second does not, so the tutorial moves on to drivers); every later line x3.2.
    first_passenger=50, passenger_growth=3.2,
    # Each further train brings this share of the first train's passengers more.
    passenger_add_share=0.1,
    # Train price multiplier m(t) = a t^2 + b t + c; m is roughly the touches one train costs once
    # the line carries most of the company's passengers. Later lines climb a little steeper.
    a0=0.015625, a_growth=1.13, b0=1.484375, b_step=0.1, c0=8.5, c_step=0.5,
    # Train price base: line 1 starts at 100 so its first train costs 1000 (the tutorial grants
    # 1300); later lines start at this many times their first train's passengers.
    line1_train_base=100, train_base_per_passenger=1000,
    # Money per touch when a line opens, in first-train passengers of that line (about what the
    # lines before it carry at 100 trains each). Line 1's is set directly.
    line1_touch=100, touch_per_passenger=300,
    # Table prices, in touches at opening.
    station_touches=20, line1_station_touches=5,
    ticket_touches=1500, line1_ticket_touches=200, ticket_step=0.5, line2_ticket_factor=3,
    base_touches=300, base_add_touches=300, base_ex_share=0.5, base_ex_add_share=0.25,
    # Time income per station slot of a connected section, in touches per second; grows with
    # the line so that idle income matters more late in the game.
    connect_income_touches=0.05, connect_income_growth=1.2, connect_min_slots=3,
    connect_payback_seconds=1200, screen_door_price_factor=2.0,
    # Reputation of all screen doors together; with reputationInterval 100 and
    # revenueMagnificationInterval 1 the 500 starting points plus this reach the 300 % cap.
    reputation_total=20000, reputation_growth=1.08,
    # Two more cars bring twice the first train's passengers and cost what trains cost per
    # passenger at this train count.
    expand_passenger_share=2.0, expand_reference_train=60,
    # Lengthening is charged as one 64-bit product of price x trains x steps (up to 510 x 3), so a
    # plain-unit price stays below this; where the fair price would not, it rises by this factor.
    expand_price_plain_max=10 ** 16, expand_price_squeeze=1.15,
    # A price table switches to units of 10^16 once its smallest entry is at least this, or once
    # its largest would pass this as a plain number (a low part must stay below 10^19).
    large_unit_min=5 * UNIT, plain_max=10 ** 19,
    # A train price above this in plain units switches the line to the 10^16 train base.
    plain_train_price_max=10 ** 18,
)


def nice(x, digits=2):
    """Rounds to `digits` significant digits, as a designer would write the number."""
    if x <= 0:
        return 0
    e = int(math.floor(math.log10(x))) - (digits - 1)
    if e <= 0:
        return int(round(x))
    return int(round(x / 10 ** e)) * 10 ** e


def to_units(x):
    """A price in units of 10^16. Small counts round up, so a cheap item never becomes free and the
    first large-unit lines still rise over the lines before them."""
    u = x / UNIT
    return max(1, math.ceil(u)) if u < 10 else nice(u)


def nicef(x, digits=6):
    return float(f"{x:.{digits}g}")


def station_index(stations, name, enum):
    hits = [i for i, s in enumerate(stations) if s == name]
    if len(hits) != 1:
        sys.exit(f"{enum}: station {name!r} found {len(hits)} times")
    return hits[0]


def build_sections(line, stations):
    out = []
    for sec in line["sections"]:
        first, last = sec[0], sec[1]
        a = station_index(stations, first, line["enum"])
        b = station_index(stations, last, line["enum"])
        name = sec[2] if len(sec) > 2 else f"{first}~{last}"
        out.append(dict(name=name, **{"from": a, "to": b}))
    return out


def train_price_plain(f, base, p, d, n):
    """The plain-unit train price, close enough for choosing the mode (the game computes it in
    single precision)."""
    a, b, c = f
    t = n + 1
    m = b * t + a * t * t + c
    s = n * (2 * p + (n - 1) * d) // 2
    return (base + s) * m


# The regions of the menus, each a run of consecutive lines.
REGIONS = [("서울", "Line1", "Line9"), ("부산", "Busan1", "BusanDH"), ("대구", "Daegu1", "Daegu3"),
           ("수도권", "Bundang", "Gyeonggang")]
GENERATED = "python3 scripts/gen-lines.py"


def main():
    B = BALANCE
    out = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv else os.path.join(ROOT, "data")
    by_enum = {l["enum"]: l for l in LINES}
    # Resolve station lists, including the shared Bundang tail of Suin-Bundang.
    for line in LINES:
        line["station_list"] = line["stations"].split()
    for line in LINES:
        if "shared_from" in line:
            src = by_enum[line["shared_from"]]
            offset = len(line["station_list"])
            line["station_list"] = line["station_list"] + src["station_list"]
            for sec in src["sections"]:
                line["sections"].append(sec)
            line["shared_offset"] = offset

    # Reputation weights: proportional to a section's slots and growing with the line.
    rep_weight_sum = 0.0
    for L, line in enumerate(LINES):
        secs = build_sections(line, line["station_list"])
        line["section_list"] = secs
        for s in secs:
            rep_weight_sum += (s["to"] - s["from"] + 1) * B["reputation_growth"] ** L
    rep_per_weight = B["reputation_total"] / rep_weight_sum

    os.makedirs(os.path.join(out, "lines"), exist_ok=True)
    os.makedirs(os.path.join(out, "Json"), exist_ok=True)
    enums = [l["enum"] for l in LINES]
    write_json(os.path.join(out, "lines", "index.json"), {
        "_generated": GENERATED,
        "lines": enums,
        "regions": [{"name": name, "lines": enums[enums.index(a):enums.index(b) + 1]} for name, a, b in REGIONS]})
    summary = []
    prev_tex_price = 0
    plan = []
    for L, line in enumerate(LINES):
        stations = line["station_list"]
        secs = line["section_list"]
        p = B["first_passenger"] if L == 0 else nice(B["first_passenger"] * B["passenger_growth"] ** L)
        d = max(1, nice(p * B["passenger_add_share"]))
        a = nicef(B["a0"] * B["a_growth"] ** L, 4) if L else B["a0"]
        b = nicef(B["b0"] + B["b_step"] * L, 7)
        c = nicef(B["c0"] + B["c_step"] * L, 7)
        factors = [a, b, c]
        base = B["line1_train_base"] if L == 0 else nice(B["train_base_per_passenger"] * p)
        max_plain = max(train_price_plain(factors, base, p, d, n) for n in range(MAX_TRAINS))
        if max_plain < B["plain_train_price_max"]:
            u_total, total = base, 0.0
        else:
            u_total, total = 0, nicef(base / UNIT, 3)
        touch = B["line1_touch"] if L == 0 else B["touch_per_passenger"] * p

        station = (B["line1_station_touches"] if L == 0 else B["station_touches"]) * touch
        ticket = (B["line1_ticket_touches"] if L == 0 else B["ticket_touches"]) * touch
        expand = [ticket * (1 + B["ticket_step"] * s) for s in range(len(secs))]
        if line["enum"] == "Line2":
            # One ticket opens the whole line, so every section asks the same price.
            expand = [ticket * B["line2_ticket_factor"]] * len(secs)
        base_price = B["base_touches"] * touch
        base_add = B["base_add_touches"] * touch
        base_ex = base_price * B["base_ex_share"]
        base_ex_add = base_add * B["base_ex_add_share"]
        per_slot = B["connect_income_touches"] * B["connect_income_growth"] ** L * touch
        income = [per_slot * max(B["connect_min_slots"], s["to"] - s["from"] + 1) for s in secs]
        connect = [x * 2 * B["connect_payback_seconds"] for x in income]
        door = [x * B["screen_door_price_factor"] for x in connect]
        rep = [max(10, int(round(rep_per_weight * (s["to"] - s["from"] + 1)
                                 * B["reputation_growth"] ** L / 5)) * 5) for s in secs]
        tex_pass = int(p * B["expand_passenger_share"])
        nref = B["expand_reference_train"]
        per_passenger = train_price_plain(factors, base, p, d, nref) / (p + nref * d)
        tex_price = per_passenger * tex_pass

        table = [station, base_price, base_add, base_ex, base_ex_add, tex_price] + expand + connect + door
        large = min(table) >= B["large_unit_min"] or max(table) >= B["plain_max"]
        squeezed = not large and tex_price > B["expand_price_plain_max"]
        if squeezed:
            tex_price = nice(prev_tex_price * B["expand_price_squeeze"])
        prev_tex_price = nice(tex_price) if not large else prev_tex_price
        conv = to_units if large else nice
        tm_large = min(income) >= B["large_unit_min"]
        conv_tm = to_units if tm_large else (lambda x: max(1, nice(x)))

        why = {
            "trainPassenger": "first train of this line; x3.2 per line so a new line's trains outgrow the old ones"
                              if L else "one 50-passenger train fits the starting limit of 100, a second does not",
            "trainPriceFactors": "m(t) is about the touches a train costs once the line carries most passengers",
            "uTotalTouch/totalTouch": ("plain base" if u_total else "base in 10^16 units: plain prices would pass 10^18")
                                      + (" (25, so the first train costs 75, within the tutorial's 1300)" if L == 0 else ""),
            "tables": "station, ticket, base and connection prices are fixed numbers of touches at the money "
                      "per touch the player has when the line opens",
            "connectTimeMoney": "per slot and second; pays back its connection in about 10 minutes",
            "screenDoorReputation": "share of 20000 points over all sections, by slots, later lines worth more",
            "trainExapndPassenger": "two cars bring twice a first train; priced like trains at train 60",
        }
        if line["enum"] == "Line2":
            why["expandPrice"] = "one ticket opens the whole line, so every section costs the same"
        if squeezed:
            why["trainExpandPrice"] = ("held below 10^16 so that lengthening a full depot three times stays one "
                                       "64-bit price; 15 % over the line before")
        if large:
            why["isLargeUnit"] = ("table prices would pass 10^19 as plain numbers" if max(table) >= B["plain_max"]
                                  else "every table price is at least 5 x 10^16")
        if tm_large:
            why["connectTMLargeUnit"] = "connection income is at least 5 x 10^16 per second"

        price = {
            "trainPriceFactors": factors,
            "trainPassenger": p,
            "trainPassengerAdd": d,
            "totalTouch": total,
            "uTotalTouch": u_total,
            "basePrice": conv(base_price),
            "basePriceEx": conv(base_ex),
            "basePriceAdd": conv(base_add),
            "basePriceExAdd": conv(base_ex_add),
            "stationPrice": conv(station),
            "sections": secs,
            "expandPrice": [conv(x) for x in expand],
            "connectPrice": [conv(x) for x in connect],
            "connectTimeMoney": [conv_tm(x) for x in income],
            "connectTMLargeUnit": tm_large,
            "trainExpandPrice": conv(tex_price),
            "trainExpandPassenger": tex_pass,
            "screenDoorPrice": [conv(x) for x in door],
            "screenDoorReputation": rep,
            "isLargeUnit": large,
        }
        doc = {
            "_generated": GENERATED,
            "_why": why,
            "line": line["enum"],
            "lineName": line["name"],
            "lineColor": line["color"],
            "stationFileName": line["enum"],
            "stationSlots": len(stations),
            "startingLimitTrain": 10 if L == 0 else 0,
            "priceData": price,
        }
        if "shared_offset" in line:
            doc["_why"]["stations"] = (f"slots {line['shared_offset']} on are the {line['shared_from']} "
                                       "line's stations, bought together by section")
        pace(doc, L)
        write_json(os.path.join(out, "lines", line["enum"] + ".json"), doc)
        write_json(os.path.join(out, "Json", line["enum"] + ".json"),
                   {"_generated": GENERATED, "stations": [{"name": s} for s in stations]})
        unit_of = UNIT if large else 1
        plan.append(dict(factors=factors, base=base, p=p, d=d,
                         open=0 if L == 0 else (price["expandPrice"][0] + price["basePrice"]) * unit_of,
                         bases=[(price["basePrice"] + k * price["basePriceAdd"]) * unit_of for k in range(20)]))
        summary.append((L, line["enum"], p, d, u_total or total, large, tm_large,
                        train_price_plain(factors, base, p, d, 0), train_price_plain(factors, base, p, d, 100),
                        station, ticket, sum(rep)))

    if "--table" in sys.argv:
        print(f"{'L':>2} {'line':<16} {'P':>9} {'D':>9} {'base':>10} LU TM {'train0':>10} {'train100':>10} "
              f"{'station':>10} {'ticket':>10} rep")
        for L, e, p, d, base, large, tm, t0, t100, st, tk, rp in summary:
            print(f"{L:>2} {e:<16} {p:>9.3g} {d:>9.3g} {base:>10.3g} {'Y' if large else '-':>2} {'Y' if tm else '-':>2} "
                  f"{t0:>10.3g} {t100:>10.3g} {st:>10.3g} {tk:>10.3g} {rp}")
        print("reputation over all sections:", sum(r[-1] for r in summary))
    if "--progress" in sys.argv:
        progress(plan)


def progress(plan, touches_per_second=5.0, revenue=1.5):
    """A rough first look, not the balance simulator: touching alone (money per touch = passengers x
    `revenue`), buying each line's ticket and base, then its trains and bases up to 100 trains.
    Ignores drivers, time income, stations and lengthening."""
    passengers, hours = 1.0, 0.0
    print(f"{'L':>2} {'touches':>10} {'hours':>7} {'total h':>8} {'passengers':>11}")
    for L, line in enumerate(plan):
        touches = line["open"] / (revenue * passengers)
        for n in range(100):
            if n >= (10 if L == 0 else 0) and n % 10 == 0:
                k = n // 10 - (1 if L == 0 else 0)
                touches += line["bases"][k] / (revenue * passengers)
            touches += train_price_plain(line["factors"], line["base"], line["p"], line["d"], n) / (revenue * passengers)
            passengers += line["p"] + n * line["d"]
        h = touches / touches_per_second / 3600
        hours += h
        print(f"{L:>2} {touches:>10.0f} {h:>7.2f} {hours:>8.1f} {passengers:>11.3g}")


# Pacing pass, tuned with metro-sim (docs/balance): the touch-based prices above make every line
# cost about an hour of play, so all 26 opened in four days. Line i's prices grow by PACE_GROWTH^i
# (and PACE_LATE_GROWTH^(i-12) from BusanKH on), connection income of later lines is divided so
# idle hours do not buy whole lines, and line 1's first train is cheap enough for the first minute.
# 1.10 and no late growth, with PACE_LINE_FACTORS doing the shaping (1.13 and 1.06 left the active
# player 20 lines after six weeks); connections divided by 6, not 10, so a player who closes the
# game between sessions still opens the last line in about five weeks (a casual one within four
# months) while connections stay under 40 % of any week's money (at 4 they reached 44 %).
PACE_GROWTH = 1.10
PACE_LATE_GROWTH = 1.0
PACE_CONNECT_INCOME_DIV = 6
PACE_LINE1_TRAIN_BASE = 25
PACE_LINE1_FACTOR = 0.5
# Line 1's train multiplier m(t), in place of the paced one: a newcomer reaches the 100 trains that
# open line 2's tickets about six minutes after the tutorial, ten trains a minute at the end (the
# paced 0.0078 t^2 + 0.74 t + 4.25 made the hundredth train cost 156 touches and took 74 minutes).
PACE_LINE1_TRAIN_FACTORS = [0.0002, 0.02, 3.0]
# Line 2's ticket, its first vehicle base and its train base are what a newcomer weighs against a
# tenant when the gate opens: at 40,000,000, 2,818,200 and 160,000 line 2 waited behind every
# tenant on offer for another hour; at these it is the cheapest good buy and opens a minute later.
# Only the first base is cheap: the next ones still add basePriceAdd each.
PACE_LINE2_TICKET = 50_000
PACE_LINE2_FIRST_BASE = 50_000
PACE_LINE2_TRAIN_BASE_SHARE = 0.25
# Per line (line 2 on), one more factor on its prices, found by running the active player of
# metro-sim (docs/balance) again and again: each line then takes about a quarter more hours of play
# than the one before up to Busan1 and a tenth more after it, so no line is quicker than the one
# before (without it the gaps rose to Daegu1 and then fell to half). Line 2 to BusanDH are cheaper
# than before, the lines from Bundang on dearer. A line's factor mostly sets how long the next line
# takes (its tickets wait for 100 of this line's trains); found again, within an eighth of the values
# before, once line 2 opened in the first minutes of the active player's first day.
PACE_LINE_FACTORS = [1, 0.183, 0.228, 0.287, 0.259, 0.225, 0.242, 0.302, 0.311, 0.31, 0.435, 0.413, 0.399, 0.436, 0.535, 0.653, 0.871, 1.221, 1.497, 1.999, 2.054, 2.887, 3.0, 3.542, 4.793, 4.586]
PACE_STATE = {"expand": 0}


def pace(doc, L):
    p = doc["priceData"]
    k = PACE_GROWTH ** L if L else PACE_LINE1_FACTOR
    if L > 12:
        k *= PACE_LATE_GROWTH ** (L - 12)
    if L:
        k *= PACE_LINE_FACTORS[L]
    p["trainPriceFactors"] = [f * k for f in p["trainPriceFactors"]]
    if L == 0:
        p["uTotalTouch"] = PACE_LINE1_TRAIN_BASE
        p["trainPriceFactors"] = list(PACE_LINE1_TRAIN_FACTORS)
        doc["_why"]["trainPriceFactors"] = ("m(t) stays under 8 touches up to train 100, so a newcomer opens line 2 "
                                            "within a quarter of an hour")
    scalars = ["basePrice", "basePriceEx", "basePriceAdd", "basePriceExAdd", "stationPrice", "trainExpandPrice"]
    tables = ["expandPrice", "connectPrice", "screenDoorPrice"]
    values = [p[s] for s in scalars] + [v for t in tables for v in p[t]]
    if not p["isLargeUnit"] and max(values) * k > 5e18:
        # Too big for plain units once paced: the tables move to units of 10^16.
        p["isLargeUnit"] = True
        doc["_why"]["isLargeUnit"] = "paced prices pass 5 x 10^18"
        for s_ in scalars:
            p[s_] = max(1, round(p[s_] * k / UNIT)) if p[s_] else 0
        for t in tables:
            p[t] = [max(1, round(v * k / UNIT)) if v else 0 for v in p[t]]
    else:
        for s_ in scalars:
            p[s_] = (max(1, round(p[s_] * k)) if p["isLargeUnit"] else round(p[s_] * k)) if p[s_] else 0
        for t in tables:
            p[t] = [(max(1, round(v * k)) if p["isLargeUnit"] else round(v * k)) if v else 0 for v in p[t]]
        if not p["isLargeUnit"] and p["trainExpandPrice"] > BALANCE["expand_price_plain_max"]:
            # Lengthening is one 64-bit product of price x trains x steps: a plain price stays
            # near 10^16 and only creeps up until the line's tables move to units of 10^16.
            p["trainExpandPrice"] = max(BALANCE["expand_price_plain_max"], PACE_STATE["expand"] * 102 // 100)
    if not p["isLargeUnit"]:
        PACE_STATE["expand"] = p["trainExpandPrice"]
    elif PACE_STATE.get("large"):
        # Small counts of 10^16 round alike on neighbouring lines: keep each above the line before.
        for s_ in scalars:
            if p[s_]:
                p[s_] = max(p[s_], PACE_STATE["large"][s_] + 1)
    PACE_STATE["large"] = {s_: p[s_] for s_ in scalars} if p["isLargeUnit"] else None
    if L == 1:
        p["expandPrice"] = [PACE_LINE2_TICKET] * len(p["expandPrice"])
        p["basePrice"] = PACE_LINE2_FIRST_BASE
        p["uTotalTouch"] = round(p["uTotalTouch"] * PACE_LINE2_TRAIN_BASE_SHARE)
        doc["_why"]["expandPrice"] = ("one ticket opens the whole line; with the first base and first train it costs "
                                      "less than a tenant, so a newcomer opens the line soon after line 1's 100th train")
    if L > 0:
        p["connectTimeMoney"] = [max(1, round(v / PACE_CONNECT_INCOME_DIV)) for v in p["connectTimeMoney"]]
    doc["_why"]["pacing"] = (f"prices x {PACE_GROWTH}^{L}" + (f" x {PACE_LATE_GROWTH}^{L - 12}" if L > 12 else "")
                             + (f" x {PACE_LINE_FACTORS[L]:g} (evens the hours between lines)" if L and PACE_LINE_FACTORS[L] != 1 else "")
                             + ", tuned with metro-sim (docs/balance)")


def write_json(path, obj):
    text = json.dumps(obj, ensure_ascii=False, indent=2)
    # Keep short number lists on one line; they read better as table rows.
    with open(path, "w", encoding="utf-8") as f:
        f.write(compact_lists(text) + "\n")


def compact_lists(text):
    text = re.sub(r"\[\s*([-0-9.e+,\s]+?)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    # Section records and station names on one line each.
    return re.sub(r"\{\s*(\"name\"[^{}\[\]]*?)\s*\}",
                  lambda m: "{" + " ".join(x.strip() for x in m.group(1).splitlines()) + "}", text)


if __name__ == "__main__":
    main()
