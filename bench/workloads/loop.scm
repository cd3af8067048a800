(define (work)
  (let count ((i 0) (sum 0))
    (if (< i 1000) (count (+ i 1) (+ sum (* i 3))) sum)))
